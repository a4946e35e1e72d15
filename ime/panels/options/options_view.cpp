/*
 * Shows the option rows a page at a time and turns pointer input into a row click or a page turn.
 * rows_ owns the rows, pages_ holds plain pointers to them, and children_ is set to the current
 * page's list. Pointer events go through the tracker, which reports a slide to OnHorizontalSlide;
 * that ends the press early and turns the page. After construction, ShowPage is the single place
 * where the page changes.
 */
#include "ime/panels/options/options_view.h"

#include "ime/core/config/config_store.h"
#include "ime/core/elements/page_control.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/core/transitions/transition_player.h"

namespace {

// The option indexes of the rows, page by page, top to bottom.
constexpr int kPageRows[OptionsView::kPageCount][OptionsView::kRowsPerPage] = {
    {0, 1, 2, 3}, {16, 6, 7, 5}, {8, 9, 10, 19}};

constexpr int kPageLabelButton = 9;

}  // namespace

OptionsView::OptionsView(KeyboardHost* host) : PanelBase(host), tracker_(*this, host, 0) {
  for (int page = 0; page < kPageCount; ++page) {
    for (int row = 0; row < kRowsPerPage; ++row) {
      auto& option = rows_[static_cast<std::size_t>(page * kRowsPerPage + row)];
      option = std::make_unique<OptionRow>(host, kPageRows[page][row]);
      pages_[static_cast<std::size_t>(page)].push_back(option.get());
    }
  }
  children_ = Page(0);
  Layout(0, ConfigStore::Instance()->KeyboardHeight(), 0);
}

// This body runs before rows_ deletes the rows, so the base must let go of them without deleting.
OptionsView::~OptionsView() { DeleteChildren(false); }

void OptionsView::Layout(int x, int y, int flag) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT rect{0, config.RowHeight(), 5 * config.ColumnWidth(), 4 * config.RowHeight()};
  if (ConfigStore::IsLandscape()) OffsetRect(&rect, config.LandscapeOffset(), 0);
  SetRect(rect.left, rect.top, rect.right, rect.bottom, false);
  // Rows of the hidden pages are laid out too, since a page turn does no layout.
  for (auto& row : rows_) row->Layout(x, y, flag);
}

void OptionsView::OnPointerDown(HWND window, int x, int y) {
  slid_ = false;
  pressed_ = true;
  tracker_.OnPointerDown(window, x, y, nullptr, true, false);
}

void OptionsView::OnPointerMove(HWND window, int x, int y) {
  if (pressed_) tracker_.OnPointerMove(window, x, y);
}

void OptionsView::OnPointerUp(HWND window, int x, int y) {
  // After a slide the press is already over, so the real release ends here.
  if (!pressed_) return;
  tracker_.OnPointerUp(window, x, y, true, false);
  if (!slid_) {
    PlayFeedbackSound(kOptionSound);
    // A release outside every row (below the view, or in the few pixels the rows leave) clicks
    // nothing.
    if (UiElement* row = ChildAtPoint({x, y})) row->OnAction(0, 0);
  }
  pressed_ = false;
  slid_ = false;
}

void OptionsView::OnHorizontalSlide(HWND window, int direction, int x, int y) {
  PlayFeedbackSound(kSlideSound);
  // Must be set before OnPointerUp, which would otherwise click the row under the pointer. The
  // page turns only once the press on the old one has ended.
  slid_ = true;
  OnPointerUp(window, x, y);
  ShowPage(true, direction == gesture::kSlideRightward);
}

void OptionsView::OnPageCommand(int /*result*/, int commandId) {
  if (commandId == pagecommand::kNextPage) ShowPage(false, false);
  if (commandId == pagecommand::kPreviousPage) ShowPage(false, true);
}

std::u16string OptionsView::PageLabel() {
  // One digit each, so this holds for at most nine pages; a current_ of 1 gives 2/3.
  return static_cast<char16_t>(u'1' + current_) + std::u16string(u"/") +
         static_cast<char16_t>(u'0' + kPageCount);
}

void OptionsView::ShowPage(bool animate, bool backwards) {
  // Going back adds 2 instead of subtracting 1, so the sum cannot go negative: from page 0, (0 +
  // 2) % 3 = 2.
  const int next = (current_ + (backwards ? kPageCount - 1 : 1)) % kPageCount;
  bool animated = false;
  if (animate && ConfigStore::Instance()->Settings.AnimateTransitions != 0) {
    const HWND window = host_->Window();
    if (auto slide =
            BuildSlideTransition(rect_, window, backwards ? 1 : 0, children_, Page(next), *this, 0)) {
      TransitionPlayer::Instance(host_)->Start(std::move(slide), window, this);
      animated = true;
    }
  }
  // Must follow the building of the slide, which takes children_ as the old page. It does not wait
  // for the slide to finish.
  children_ = Page(next);
  current_ = next;
  host_->RedrawToolbarButtons(kPageLabelButton);
  // A slide that could not start must still show the new page.
  if (!animated) Invalidate();
}

void OptionsView::PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& children) {
  // Paints the list it is given, because a slide involves a page other than the one in children_.
  PaintChildren(window, dc, &clip, children);
}

// The page was switched when the slide began, so nothing is left to do but let the animation go
// with the parameter.
void OptionsView::OnTransitionDone(std::unique_ptr<Animation> /*animation*/) {}
