#pragma once
// The strip of five buttons below the key rows. Which buttons it shows follows what the keyboard
// shows (the candidate list, another list, or the panel on top) and is decided afresh at every
// paint and hit test; the toolbar keeps no record of it.

#include <array>
#include <memory>
#include <vector>

#include "ime/core/elements/child_container.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/panels/toolbar/toolbar_button.h"

class Toolbar : public PanelBase, public GestureListener {
 public:
  // Builds the buttons and their sets and lays itself out.
  explicit Toolbar(KeyboardHost* host);
  ~Toolbar() override;

  void OnPointerDown(HWND window, int x, int y) override;
  void OnPointerMove(HWND window, int x, int y) override;
  // A release outside the pressed button still acts on it.
  void OnPointerUp(HWND window, int x, int y) override;
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Invalidate() override;
  void Layout(int x, int y, int flag) override;

  void OnGestureEnd(int result, UiElement* element) override;
  void OnSlideUp(UiElement*) override {}
  void OnGestureChange(HWND, int, UiElement*) override {}

  // Paints the shown buttons of that id straight into the keyboard window.
  void RepaintButtons(int id);
  // The buttons shown now, in cells 0..4; an empty cell is null.
  const ChildList& CurrentButtonSet();

 private:
  // Named apart from the button ids, which share the scope of the toolbar's code.
  enum Set {
    kKeyboardSet,
    kChineseKeyboardSet,
    kNumberPadSet,
    kSymbolPadSet,
    kEditPadSet,
    kOtherPanelSet,
    kCandidateListSet,
    kLanguageListSet,
    kOtherListSet,
    kSetCount
  };

  ToolbarButton* AddButton(int id, int cell);
  void PressButton(ToolbarButton* button, int result);

  // The buttons live here; the sets only point at them.
  std::vector<std::unique_ptr<ToolbarButton>> buttons_;
  std::array<ChildList, kSetCount> sets_;
  GestureTracker tracker_;
  ToolbarButton* pressed_ = nullptr;
};
