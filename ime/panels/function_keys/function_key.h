#pragma once
// One of the five keys that fill the candidate bar while nothing is composed. Each stands for a
// panel of the stack (its mode, a PanelKind): a tap brings the panel up, a slide down opens the
// key's menu (languages, sentence slots, the edit commands), and on the options key slides down
// and up make the keyboard smaller and larger. A slide up on the keyboard key switches between
// English and the last other language.

#include <functional>
#include <string>
#include <vector>

#include "ime/core/elements/ui_element.h"
#include "ime/core/host/panel_listener.h"

// The names of the loaded surface providers, in the provider manager's order. The controller
// installs the source when it has loaded them; until then the language menu is empty.
using SurfaceNameSource = std::function<std::vector<std::u16string>()>;
void InstallSurfaceNameSource(SurfaceNameSource source);

class FunctionKey : public UiElement, public PanelListener {
 public:
  static constexpr int kModeCount = 5;

  // `mode` 0..4 is the panel the key stands for; `notCurrent` is 0 while that panel is on top.
  FunctionKey(KeyboardHost* host, int mode, int notCurrent);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int x, int y, int redraw) override;
  int KeyCode() override;
  // Carries the gesture out itself; always null.
  KeyObject* OnAction(int result, int argument) override;

  void OnListDismissed(const std::vector<ListItem>&) override {}
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) override;
  // Stores the clipboard's text in the entry's sentence or command slot.
  void OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) override;

  void ShowLanguageMenu();
  void ShowSentenceMenu1to4();
  void ShowSentenceMenu5to8();
  void ShowEditMenu();
  // Sends command slot item.id when it holds a valid command, else the entry's default action.
  void RunCommandSlot(const ListItem& item);

  int Mode() const { return mode_; }
  int NotCurrent() const { return notCurrent_; }
  // Set by the controller as panels come and go.
  void SetNotCurrent(int notCurrent) { notCurrent_ = notCurrent; }

 private:
  void ShowMenu(const std::vector<ListItem>& items);
  void ShowSentenceMenu(int firstSlot);
  void StepKeyboardSize(int step);
  void SendSentence(const ListItem& item);

  int mode_;
  int notCurrent_;
  // A slot was just stored by a long press: the choice the same release makes sends nothing.
  bool longPress_ = false;
};
