#pragma once
// One page of the symbol pad: up to fifteen keys, key i in cell i, owned by the page. The pad
// handles the pointer; the page decides what a finished gesture on one of its keys sends.

#include <vector>

#include "ime/core/elements/panel.h"

class KeyButton;

class SymbolPage : public Panel {
 public:
  // Takes ownership of the keys, placed by their index; a null entry leaves its cell empty.
  SymbolPage(KeyboardHost* host, std::vector<KeyButton*> keys);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  // Sends the key's action; after a pair of brackets the cursor steps back between them.
  void OnGestureEnd(int result, UiElement* element) override;
};
