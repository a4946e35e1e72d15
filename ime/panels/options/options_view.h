#pragma once
// The options view (panel kind 4): three pages of four option rows under the candidate bar,
// turned by a slide across the view or by the toolbar's page buttons. A tap clicks the row under
// the release. The view keeps its page while it is off the stack.

#include <array>
#include <memory>
#include <string>

#include "ime/core/elements/panel_base.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/core/transitions/animation.h"
#include "ime/panels/options/option_row.h"

class OptionsView : public PanelBase,
                    public GestureListener,
                    public OffscreenPainter,
                    public TransitionListener {
 public:
  static constexpr int kPageCount = 3;
  static constexpr int kRowsPerPage = 4;

  explicit OptionsView(KeyboardHost* host);
  // The container only borrows the current page's rows; the pages own them.
  ~OptionsView() override;

  void OnPointerDown(HWND window, int x, int y) override;
  void OnPointerMove(HWND window, int x, int y) override;
  // Clicks the row under the release, unless a slide turned the page during the press.
  void OnPointerUp(HWND window, int x, int y) override;
  void OnTimer(HWND, UINT) override {}
  void Layout(int x, int y, int flag) override;

  // 5 next page, 6 previous page; never animated.
  void OnPageCommand(int result, int commandId) override;
  std::u16string PageLabel() override;
  bool IsPinned() override { return false; }

  void OnGestureEnd(int, UiElement*) override {}
  void OnSlideUp(UiElement*) override {}
  void OnGestureChange(HWND, int, UiElement*) override {}
  // Leftward shows the next page, rightward the previous one; the press clicks nothing.
  void OnHorizontalSlide(HWND window, int direction, int x, int y) override;

  // The next page (or the previous one with `backwards`), sliding when `animate` is set and
  // animated page changes are on.
  void ShowPage(bool animate, bool backwards);
  void PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& children) override;
  void OnTransitionStart(Animation&) override {}
  void OnTransitionDone(std::unique_ptr<Animation> animation) override;

  int CurrentPage() const { return current_; }
  const ChildList& Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }

 private:
  std::array<std::unique_ptr<OptionRow>, kPageCount * kRowsPerPage> rows_;
  std::array<ChildList, kPageCount> pages_;
  GestureTracker tracker_;
  int current_ = 0;
  bool pressed_ = false;
  bool slid_ = false;
};
