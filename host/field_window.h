#pragma once
// The focused application: a full-screen window showing one text field above the input panel,
// with its text wrapped at word boundaries, selection and caret, and a line for what the panel has
// to say. The field scrolls by rows to keep the caret in view.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/text_field.h"
#include "host/text_rows.h"
#include "platform/graphics/gdi.h"
#include "platform/windows/windows.h"

class FieldWindow {
 public:
  // panelTop gives the top of the input panel on the screen, status the panel's message.
  FieldWindow(const TextField& field, std::function<int()> panelTop, std::function<std::u16string()> status);
  ~FieldWindow();
  FieldWindow(const FieldWindow&) = delete;
  FieldWindow& operator=(const FieldWindow&) = delete;

  // The field or the panel changed: paint again.
  void Invalidate();
  // The screen turned: cover it again.
  void FitScreen();
  HWND Window() const { return window_; }
  // The rows the field breaks a text into at its width now.
  std::vector<TextRow> Rows(std::u16string_view text) const;

 private:
  static LRESULT FieldWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& client);
  void DrawField(HDC dc, const RECT& box);
  int TextAreaWidth() const;

  const TextField& field_;
  std::function<int()> panelTop_;
  std::function<std::u16string()> status_;
  int unit_;  // the shorter screen side / 240, as the device's layouts count
  HFONT font_ = nullptr;
  HBRUSH desk_ = nullptr;
  HBRUSH paper_ = nullptr;
  HBRUSH highlight_ = nullptr;
  HBRUSH ink_ = nullptr;
  HDC measure_ = nullptr;  // holds the font, to measure text between paints
  HWND window_ = nullptr;
  std::size_t firstRow_ = 0;  // the row at the top of the field
  mutable WrappedRows rows_;  // the field's text as last wrapped
};
