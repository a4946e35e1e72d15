#pragma once
// The overlay that shows the held surface key enlarged above the finger (setting 50). The surface
// view whose key is held draws the key into the overlay's rectangle.

#include "ime/core/elements/ui_element.h"

class PressedKeyPainter {
 public:
  virtual void PaintPressedKey(HDC dc, const RECT& rect) = 0;

 protected:
  ~PressedKeyPainter() = default;
};

class PressEffect : public UiElement {
 public:
  explicit PressEffect(KeyboardHost* host) : UiElement(host) {}

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // Repaints the overlay while it shows a key.
  void Invalidate() override;
  void Layout(int, int, int) override {}

  // Shows the key of grid cell `cell` (with Full QWERTY, its half 0 or 1) one row above it.
  void ShowOver(PressedKeyPainter* painter, int cell, int half);
  void Hide();
  PressedKeyPainter* Source() const { return source_; }

 private:
  void Repaint();

  PressedKeyPainter* source_ = nullptr;
};
