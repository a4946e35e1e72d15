#pragma once
// The backspace control at one end of the candidate bar. A tap deletes, a sideways slide deletes
// the word, a slide up toggles predictive input, a slide down sends ENTER (or opens the candidate
// list while a word with candidates is composed). The bar holds it and repeats it while held.

#include "ime/core/elements/ui_element.h"

class BackspaceKey : public UiElement {
 public:
  explicit BackspaceKey(KeyboardHost* host) : UiElement(host) {}

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // At the right end of the five columns, or at the left with the backspace-at-left setting.
  void Layout(int x, int y, int flag) override;
  int KeyCode() override { return 0; }
  KeyObject* OnAction(int result, int argument) override;
};
