#pragma once
// Which full-size panel covers the key rows: the panels of the five kinds, stacked with the one
// shown at the top. The stack never holds a panel twice and may become empty.

#include <array>
#include <deque>

#include "ime/core/host/panel_kind.h"

class PanelBase;

class PanelStack {
 public:
  // The panel of each kind; a kind whose panel is not built keeps null.
  void SetPanel(PanelKind kind, PanelBase* panel);
  // Null for kNone or a kind not built.
  PanelBase* PanelOf(PanelKind kind) const;

  bool Empty() const { return stack_.empty(); }
  // Null for an empty stack.
  PanelBase* Top() const;
  // kNone for an empty stack or a panel of no kind.
  PanelKind TopKind() const;
  // Takes the panel of `kind` from wherever it stands, keeping the order of the others, and puts
  // it on top. False (nothing changes) for a kind without a panel.
  bool BringToTop(PanelKind kind);
  // The kind of the panel taken off the top; kNone for an empty stack.
  PanelKind Pop();

 private:
  static constexpr int kKindCount = 5;
  std::array<PanelBase*, kKindCount> panels_{};
  // Top at the back; not owning.
  std::deque<PanelBase*> stack_;
};
