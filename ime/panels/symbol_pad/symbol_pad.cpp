/*
 * Builds the five pages once and shows one at a time by copying that page's key list into the
 * pad's own `children_`. Pointer events go through the base class, whose gesture callbacks are
 * passed on to the current page, and that page sends the keys. The toolbar commands and the slide
 * both turn pages through ShowPage, which alone changes `current_` and `children_`, so the two
 * stay in step. `slid_` and `keyBlocked_` live for one press: the first keeps the pad open, the
 * second stops the page from sending a key.
 */
#include "ime/panels/symbol_pad/symbol_pad.h"

#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/elements/page_control.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/panels/symbol_pad/symbol_pages.h"

namespace {

// The toolbar buttons the pad repaints: the page label and the pin.
constexpr int kPageLabelButton = 9;
constexpr int kPinButton = 14;

}  // namespace

SymbolPad::SymbolPad(KeyboardHost* host) : Panel(host) {
  for (int index = 0; index < kPageCount; ++index)
    pages_[static_cast<std::size_t>(index)] =
        std::make_unique<SymbolPage>(host, MakeSymbolPageKeys(host, index));
  // Needs every page built, as it copies the key list of page 0.
  ShowPage(0, false, false);
  Layout(0, ConfigStore::Instance()->KeyboardHeight(), 0);
}

// `pages_` is destroyed after this body has run and still needs its keys then.
SymbolPad::~SymbolPad() { DeleteChildren(false); }

void SymbolPad::OnPointerDown(HWND window, int x, int y) {
  slid_ = false;
  keyBlocked_ = false;
  Panel::OnPointerDown(window, x, y);
}

void SymbolPad::OnPointerUp(HWND window, int x, int y) {
  // Comes before the base call because the keyboard must be back before the release sends the key.
  // A press on an empty cell has no pressed child and leaves the pad open.
  if (pressedChild_ != nullptr && !slid_ && !IsPinned()) host_->ShowPanel(PanelKind::kSurfaceHost);
  Panel::OnPointerUp(window, x, y);
  // Cleared only after the base call, which can still end in OnGestureEnd, where `keyBlocked_` is
  // read.
  slid_ = false;
  keyBlocked_ = false;
}

void SymbolPad::Paint(HWND window, HDC dc, const RECT* clip) { Page(current_).Paint(window, dc, clip); }

void SymbolPad::Layout(int x, int y, int flag) {
  PanelBase::Layout(x, y, flag);
  // Lays out the hidden pages too, since ShowPage does no layout of its own.
  for (auto& page : pages_) page->Layout(x, y, 0);
}

void SymbolPad::SetSide(bool mirrored, bool redraw) { Page(current_).SetSide(mirrored, redraw); }

void SymbolPad::OnPageCommand(int /*result*/, int commandId) {
  switch (commandId) {
    case pagecommand::kNextPage:
      ShowPage(current_ + 1, false, false);
      break;
    case pagecommand::kPreviousPage:
      ShowPage(current_ - 1, false, true);
      break;
    case pagecommand::kPin: {
      ConfigStore& config = *ConfigStore::Instance();
      // Changed in memory first, so that the save and the button's redraw both see the new state.
      config.Settings.SymbolPadPinned = config.Settings.SymbolPadPinned != 0 ? 0 : 1;
      config.SaveSetting(kSettingSymbolPadPinned, &config.Settings.SymbolPadPinned);
      host_->RedrawToolbarButtons(kPinButton);
      break;
    }
    default:
      break;
  }
}

std::u16string SymbolPad::PageLabel() {
  // One digit for each number, which holds up to nine pages: `current_` 1 gives "2/5".
  return static_cast<char16_t>(u'1' + current_) + std::u16string(u"/") +
         static_cast<char16_t>(u'0' + kPageCount);
}

bool SymbolPad::IsPinned() { return ConfigStore::Instance()->Settings.SymbolPadPinned != 0; }

void SymbolPad::OnGestureEnd(int result, UiElement* element) {
  if (!keyBlocked_) Page(current_).OnGestureEnd(result, element);
}

void SymbolPad::OnGestureChange(HWND window, int result, UiElement* element) {
  if (!keyBlocked_) Page(current_).OnGestureChange(window, result, element);
}

void SymbolPad::OnHorizontalSlide(HWND window, int direction, int x, int y) {
  PlayFeedbackSound(kSlideSound);
  slid_ = true;
  keyBlocked_ = true;
  // Ends the press here, without a key and without leaving the pad; the tracker reports no more
  // of this touch.
  OnPointerUp(window, x, y);
  // The page turns after the release, so the pressed key is let go while its own page is still
  // current.
  if (direction == gesture::kSlideLeftward) {
    ShowPage(current_ + 1, true, false);
  } else {
    ShowPage(current_ - 1, true, true);
  }
}

void SymbolPad::ShowPage(int index, bool animate, bool backwards) {
  // Wraps a single step past either end: -1 becomes 4 and 5 becomes 0. It is no modulo, so 7 would
  // also become 0.
  if (index < 0) index = kPageCount - 1;
  if (index >= kPageCount) index = 0;
  bool animated = false;
  if (animate && ConfigStore::Instance()->Settings.AnimateTransitions != 0) {
    const HWND window = host_->Window();
    // Must run before `children_` is replaced below: it takes the old keys from there and the new
    // ones from the target page.
    if (auto slide = BuildSlideTransition(rect_, window, backwards ? 1 : 0, children_, Page(index).Children(),
                                          *this, 0)) {
      TransitionPlayer::Instance(host_)->Start(std::move(slide), window, this);
      animated = true;
    }
  }
  // Set when the slide starts, not when it ends, so the page, its keys and the label are already
  // the new ones while it runs.
  current_ = index;
  children_ = Page(index).Children();
  host_->RedrawToolbarButtons(kPageLabelButton);
  // A slide that could not start must still show the new page.
  if (!animated) Invalidate();
}

// Paints the list it is given, because during a slide `children_` already holds the new page while
// the old one must still be drawn.
void SymbolPad::PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& children) {
  PaintChildren(window, dc, &clip, children);
}

void SymbolPad::OnTransitionDone(std::unique_ptr<Animation> /*animation*/) {
  host_->RedrawToolbarButtons(kPageLabelButton);
}
