#pragma once
// The symbol pad (panel kind 2): five pages of symbol keys, turned by a slide across the pad or by
// the toolbar's page buttons. Typing a symbol returns to the keyboard unless the pad is pinned
// (setting 55). The current page stays while the pad is off the stack.

#include <array>
#include <memory>
#include <string>

#include "ime/core/elements/panel.h"
#include "ime/core/transitions/animation.h"
#include "ime/panels/symbol_pad/symbol_page.h"

class SymbolPad : public Panel, public OffscreenPainter, public TransitionListener {
 public:
  static constexpr int kPageCount = 5;

  explicit SymbolPad(KeyboardHost* host);
  // The child list only borrows the current page's keys; the pages own them.
  ~SymbolPad() override;

  void OnPointerDown(HWND window, int x, int y) override;
  // A tap on a key returns to the keyboard unless pinned, then sends the key.
  void OnPointerUp(HWND window, int x, int y) override;
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int x, int y, int flag) override;
  void SetSide(bool mirrored, bool redraw) override;

  // 5 next page, 6 previous page, 14 pin or unpin.
  void OnPageCommand(int result, int commandId) override;
  std::u16string PageLabel() override;
  bool IsPinned() override;

  // Gestures go to the current page, unless a slide turned the page during this press.
  void OnGestureEnd(int result, UiElement* element) override;
  void OnGestureChange(HWND window, int result, UiElement* element) override;
  // A slide leftward turns to the next page, rightward to the previous one; the press sends no key.
  void OnHorizontalSlide(HWND window, int direction, int x, int y) override;

  // Shows page `index` (wrapping around at both ends), sliding when animated page changes are on.
  void ShowPage(int index, bool animate, bool backwards);
  // The slide's pages are painted from the keys it was given.
  void PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& children) override;
  void OnTransitionStart(Animation& /*animation*/) override {}
  // The ended slide is freed; the toolbar's page label shows the new page.
  void OnTransitionDone(std::unique_ptr<Animation> animation) override;

  int CurrentPage() const { return current_; }
  SymbolPage& Page(int index) { return *pages_[static_cast<std::size_t>(index)]; }

 private:
  std::array<std::unique_ptr<SymbolPage>, kPageCount> pages_;
  int current_ = 0;
  // A slide turned the page during this press, whose key must not be sent.
  bool slid_ = false;
  bool keyBlocked_ = false;
};
