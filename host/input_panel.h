#pragma once
// The input panel: a window at the bottom of the screen that holds the current input method.
// It loads the method's module from its registration, drives it through IInputMethod and passes
// what the method sends through IIMCallback to the focused field. It follows the device's Sip
// state: when another process makes another input method current, or hides or shows the panel,
// the next Follow() acts on it.

#include <functional>
#include <memory>
#include <string>

#include "host/text_field.h"
#include "platform/com/input_method.h"
#include "platform/com/sip.h"
#include "platform/windows/windows.h"

class InputPanel {
 public:
  // Called after the method changed the field's text, caret or selection, or the panel's state.
  using ChangeListener = std::function<void()>;

  InputPanel(TextField& field, ChangeListener onChange);
  ~InputPanel();
  InputPanel(const InputPanel&) = delete;
  InputPanel& operator=(const InputPanel&) = delete;

  // Brings the panel in line with the device's Sip state: loads the current input method (or
  // the first registered one when none is current) and shows or hides the panel.
  void Follow();

  // The screen turned: the panel asks the method for its size again and stands at the bottom of
  // the new screen; the method hears of it through ReceiveSipInfo.
  void FitScreen();
  // The method's options dialog (IInputMethod::UserOptionsDlg), as the settings application
  // `owner` opens it; the panel stays in use while the dialog runs, so its fields can be typed in.
  void ShowOptions(HWND owner);

  HWND Window() const { return window_; }
  bool HasInputMethod() const { return method_ != nullptr; }
  // Why the panel holds no input method, for the person to read; empty while it holds one.
  const std::u16string& Status() const { return status_; }
  // The top of the panel on the screen, or the screen's height while it is hidden.
  int Top() const;

 private:
  class Callback;
  static LRESULT PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void Load(const CLSID& clsid);
  void Unload();
  void ShowPanel(bool shown);
  void PlaceAsInfoSays(IInputMethod& method);
  void Place(const RECT& screenRect);
  void TellPlace();
  void SendText(std::u16string_view text);
  void SendKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character);
  void Fail(std::u16string status);

  TextField& field_;
  ChangeListener onChange_;
  std::unique_ptr<Callback> callback_;
  HBRUSH background_ = nullptr;
  HWND window_ = nullptr;
  HMODULE module_ = nullptr;
  IInputMethod* method_ = nullptr;
  CLSID current_{};
  bool hasCurrent_ = false;
  bool shown_ = true;
  std::u16string status_;
};
