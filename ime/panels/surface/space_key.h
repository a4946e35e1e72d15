#pragma once
// The space control of a surface view's bottom row (SpaceKey) and of the number and editing pads
// (PadSpaceKey). A tap sends SPACE and a right slide TAB; on a surface, a double tap or left slide
// on a Western surface turns the last word's space into a full stop, and a slide up gives SHIFT.

#include "ime/core/elements/ui_element.h"

class SpaceKey : public UiElement {
 public:
  SpaceKey(KeyboardHost* host, int cell) : SpaceKey(host, cell, true) {}

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int x, int y, int flag) override;
  int KeyCode() override;
  KeyObject* OnAction(int gesture, int argument) override;

  bool IsEnabled() const { return enabled_; }

 protected:
  SpaceKey(KeyboardHost* host, int cell, bool enabled);

 private:
  // The double tap and left slide: the word's space becomes ". ".
  void CommitFullStop(int gesture);

  bool enabled_;
};

class PadSpaceKey : public SpaceKey {
 public:
  PadSpaceKey(KeyboardHost* host, int cell) : SpaceKey(host, cell, false) {}

  // The horizontal drag of a pad's space control moves the pad's side controls instead.
  KeyObject* OnAction(int gesture, int argument) override;
};

// True for the space control of any panel.
bool IsSpaceControl(UiElement* element);
