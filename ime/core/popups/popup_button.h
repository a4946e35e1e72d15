#pragma once
// The two image buttons that float beside the letter window and the candidate bar. Each is a
// process-wide singleton whose window is made at its first show; a click acts on the host the
// button was last shown for.

#include "platform/windows/windows.h"

class KeyboardHost;

class PopupButton {
 public:
  virtual void Paint(HDC dc, const RECT& rect) = 0;
  // The window's screen rectangle for a show at (x, y).
  virtual RECT GetRect(int x, int y) = 0;
  virtual const char16_t* ClassName() const = 0;
  virtual void OnClick() = 0;

  // Shows the button for (x, y); its clicks go to `clickTarget`.
  void ShowAt(int x, int y, KeyboardHost* clickTarget);
  HWND Window() const { return window_; }
  KeyboardHost* ClickTarget() const { return clickTarget_; }
  // The button's window procedure: paints, clicks, then the default handling.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  PopupButton() = default;
  ~PopupButton() = default;
  // The window procedure of the concrete button, which forwards to HandleMessage of its singleton.
  virtual WNDPROC Procedure() const = 0;

 private:
  HWND window_ = nullptr;
  RECT rect_{};
  KeyboardHost* clickTarget_ = nullptr;
};
