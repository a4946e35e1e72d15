#pragma once
// One row of the options view: a menu row (keyboard size, keyboard layout, version, help) that
// opens its menu in the list pop-up or shows a message, or a check-box row that flips its
// setting. A row takes its place on its page from its option index (index mod 4).

#include "ime/core/elements/ui_element.h"
#include "ime/core/host/panel_listener.h"

class OptionRow : public UiElement, public PanelListener {
 public:
  OptionRow(KeyboardHost* host, int index);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // Three quarters of a row high, under the candidate bar; the arguments are not read.
  void Layout(int x, int y, int flag) override;
  int KeyCode() override { return 0; }
  // A click (result 0): the menu, the message or the flip of the option.
  KeyObject* OnAction(int result, int argument) override;

  void OnListDismissed(const std::vector<ListItem>&) override {}
  // An entry of the menu this row opened.
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) override;
  void OnItemLongPress(const ListItem&, const std::vector<ListItem>&) override {}

  int Index() const { return index_; }

 private:
  void ShowMenu(std::vector<ListItem> items);
  void ChooseSize(const ListItem& item);
  void ChooseLayout(const ListItem& item);
  void OpenHelp(int id);

  int index_;
};
