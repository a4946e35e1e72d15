/*
 * Each kind has a fixed slot in a table of panel pointers, and the stack orders the panels that
 * have been raised; kinds become pointers and back by slot number. SetPanel has to fill a slot
 * before BringToTop can raise that kind.
 */
#include "ime/keyboard/panel_stack.h"

#include <algorithm>

namespace {

// Guards the table access: 4 stays 4, while 5 or a negative kind gives -1.
int IndexOf(PanelKind kind) {
  const int index = static_cast<int>(kind);
  return index >= 0 && index < 5 ? index : -1;
}

}  // namespace

void PanelStack::SetPanel(PanelKind kind, PanelBase* panel) {
  if (const int index = IndexOf(kind); index >= 0) panels_[index] = panel;
}

PanelBase* PanelStack::PanelOf(PanelKind kind) const {
  const int index = IndexOf(kind);
  return index >= 0 ? panels_[index] : nullptr;
}

PanelBase* PanelStack::Top() const { return stack_.empty() ? nullptr : stack_.back(); }

PanelKind PanelStack::TopKind() const {
  PanelBase* top = Top();
  if (!top) return PanelKind::kNone;
  const auto found = std::find(panels_.begin(), panels_.end(), top);
  return found == panels_.end() ? PanelKind::kNone : static_cast<PanelKind>(found - panels_.begin());
}

bool PanelStack::BringToTop(PanelKind kind) {
  PanelBase* panel = PanelOf(kind);
  if (!panel) return false;
  stack_.erase(std::remove(stack_.begin(), stack_.end(), panel), stack_.end());
  stack_.push_back(panel);
  return true;
}

PanelKind PanelStack::Pop() {
  if (stack_.empty()) return PanelKind::kNone;
  // Read before pop_back, because TopKind looks at the back.
  const PanelKind kind = TopKind();
  stack_.pop_back();
  return kind;
}
