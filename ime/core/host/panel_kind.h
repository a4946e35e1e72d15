#pragma once
// The full-size panels the controller stacks, as `KeyboardHost::TopPanelKind` answers and
// `KeyboardHost::ShowPanel` takes them.

enum class PanelKind : int {
  kSurfaceHost = 0,  // the keyboard
  kNumberPad = 1,
  kSymbolPad = 2,
  kEditPad = 3,
  kOptionsView = 4,
  kNone = 255,  // any other panel, or an empty stack
};
