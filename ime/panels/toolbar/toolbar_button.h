#pragma once
// One button of the toolbar strip: its id names what it shows and does, its cell the column of
// the strip it takes. Several button sets may share one button.

#include "ime/core/elements/ui_element.h"

namespace toolbar {

// Button ids; the gaps are ids no button has.
enum ButtonId : int {
  kEnter = 0,
  kShift = 1,
  kPrediction = 2,
  kLanguage = 3,
  kNextPage = 5,
  kPreviousPage = 6,
  kPanelMark = 7,
  kPageNumber = 9,
  kBack = 10,
  kUndo = 11,
  kSelectAll = 12,
  kClear = 13,
  kPin = 14,
  kRedo = 15,
  kHours = 16,
  kMins = 17,
  kAm = 18,
  kPm = 19,
  kSymbolPad = 20,
  kChineseMode = 21,
};

}  // namespace toolbar

class ToolbarButton : public UiElement {
 public:
  ToolbarButton(KeyboardHost* host, int id, int cell) : UiElement(host), id_(id), cell_(cell) {}

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // Takes its column of the strip; the arguments are not read.
  void Layout(int x, int y, int flag) override;
  int KeyCode() override { return 0; }
  // Carries out the button's own action; the gesture result does not matter.
  KeyObject* OnAction(int result, int argument) override;

  int Id() const { return id_; }
  int Cell() const { return cell_; }

 private:
  void Back();
  void Language();
  // The cell of the icon strip `icons` to draw, or -1 for none.
  int IconCell(HDC& icons) const;

  int id_;
  int cell_;
};
