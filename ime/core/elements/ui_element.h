#pragma once
// Everything drawn in the keyboard window is an element: a rectangle in window coordinates that
// the controller hit-tests, paints, lays out and repaints, and to which it routes the pointer and
// timer events of a press. Hit-testing and repainting go through GetRect, so an element that
// answers another rectangle there moves both its hit area and its repaint area.

#include "platform/base/win_types.h"
#include "platform/graphics/rect.h"

class KeyboardHost;
class KeyObject;

class UiElement {
 public:
  explicit UiElement(KeyboardHost* host) : host_(host) {}
  virtual ~UiElement() = default;
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  virtual void OnPointerMove(HWND window, int x, int y) = 0;
  virtual void OnPointerUp(HWND window, int x, int y) = 0;
  virtual void OnPointerDown(HWND window, int x, int y) = 0;
  virtual void OnTimer(HWND window, UINT id) = 0;
  virtual void Paint(HWND window, HDC dc, const RECT* clip) = 0;
  virtual bool Intersects(const RECT* rect);
  // Left and top edges are inside, right and bottom edges outside.
  virtual bool Contains(POINT point);
  // Copies the rectangle to `out` and returns `out`.
  virtual RECT* GetRect(RECT* out);
  // Repaints the element's rectangle of the host's window at once, without erasing it first.
  virtual void Invalidate();
  // Recomputes the rectangle; what the three arguments mean is the element's own affair.
  virtual void Layout(int x, int y, int flag) = 0;
  virtual void SetRect(int left, int top, int right, int bottom, bool redraw);
  // The element code (element_codes.h) that tells the controls of a panel apart.
  virtual int KeyCode() { return -1; }
  // The key a finished gesture (gesture_results.h) on this element sends, or null; owned by the
  // element or static, never by the caller.
  virtual KeyObject* OnAction(int /*result*/, int /*argument*/) { return nullptr; }

  // Places the element: a cell 0..14 of the key grid for keys, a row for list and option rows.
  void SetPosition(int index);
  int Position() const { return position_; }
  // Set by the panel that holds the element while the pointer is down on it.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  KeyboardHost* Host() const { return host_; }

 protected:
  KeyboardHost* host_;
  RECT rect_{};
  int position_ = 0;
  bool pressed_ = false;
};
