#pragma once
// The main window's events, handed to the controller by the window procedure. Every operation
// carries the window, which may be a new one after the input method was deselected and selected.

#include "platform/base/win_types.h"

struct RECT;

class WindowEventSink {
 public:
  virtual void OnPointerMove(HWND window, int x, int y) = 0;
  virtual void OnPointerUp(HWND window, int x, int y) = 0;
  virtual void OnPointerDown(HWND window, int x, int y) = 0;
  virtual void OnTimer(HWND window, UINT id) = 0;
  // `rect` is the update rectangle of the paint.
  virtual void OnPaint(HWND window, HDC dc, const RECT* rect) = 0;
  virtual void OnLayout(HWND window) = 0;

 protected:
  ~WindowEventSink() = default;
};
