#include "host/field_window.h"

#include <algorithm>
#include <string_view>

#include "host/window_object.h"
#include "platform/graphics/text.h"
#include "platform/screen/screen.h"

namespace {

constexpr char16_t kFieldClass[] = u"Skarlund Device Text Field";
constexpr COLORREF kDeskColour = RGB(200, 200, 200);
constexpr COLORREF kPaperColour = RGB(255, 255, 255);
constexpr COLORREF kHighlightColour = RGB(160, 200, 255);
constexpr COLORREF kInkColour = RGB(0, 0, 0);
constexpr COLORREF kStatusColour = RGB(96, 96, 96);

int TextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  if (text.empty() || !GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

}  // namespace

FieldWindow::FieldWindow(const TextField& field, std::function<int()> panelTop,
                         std::function<std::u16string()> status)
    : field_(field), panelTop_(std::move(panelTop)), status_(std::move(status)) {
  const ScreenSize screen = CurrentScreenSize();
  unit_ = std::max(1, std::min(screen.width, screen.height) / 240);
  LOGFONTW logFont{};
  logFont.lfHeight = -12 * unit_;
  font_ = CreateFontIndirectW(&logFont);
  desk_ = CreateSolidBrush(kDeskColour);
  paper_ = CreateSolidBrush(kPaperColour);
  highlight_ = CreateSolidBrush(kHighlightColour);
  ink_ = CreateSolidBrush(kInkColour);
  const WNDCLASSW windowClass{0,       &FieldWindowProc, 0,       0,       nullptr,
                              nullptr, nullptr,          nullptr, nullptr, kFieldClass};
  RegisterClassW(&windowClass);
  window_ = CreateWindowExW(0, kFieldClass, u"Text Field", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                            screen.height, nullptr, nullptr, nullptr, this);
}

FieldWindow::~FieldWindow() {
  DestroyWindow(window_);
  UnregisterClassW(kFieldClass, nullptr);
  for (HBRUSH brush : {desk_, paper_, highlight_, ink_}) DeleteObject(brush);
  DeleteObject(font_);
}

void FieldWindow::Invalidate() { InvalidateRect(window_, nullptr, FALSE); }

void FieldWindow::FitScreen() {
  const ScreenSize screen = CurrentScreenSize();
  MoveWindow(window_, 0, 0, screen.width, screen.height, TRUE);
  Invalidate();
}

LRESULT FieldWindow::FieldWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FieldWindow* self = WindowObject<FieldWindow>(window, message, lParam);
  if (self && message == WM_PAINT) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    self->Paint(dc, client);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void FieldWindow::Paint(HDC dc, const RECT& client) {
  FillRect(dc, &client, desk_);
  const int margin = 4 * unit_;
  const HFONT previousFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const int lineHeight = 16 * unit_;
  const int bottom = std::max<int>(std::min<int>(panelTop_(), client.bottom) - margin, margin + lineHeight);
  RECT box{margin, margin, client.right - margin, bottom};
  const std::u16string status = status_();
  if (!status.empty()) {
    // The panel's message stands under the field, or over its last line when space is short.
    RECT line{box.left, std::max<LONG>(box.top, box.bottom - lineHeight), box.right, box.bottom};
    box.bottom = std::max<LONG>(box.top + lineHeight, line.top - margin);
    SetTextColor(dc, kStatusColour);
    DrawTextW(dc, status.c_str(), static_cast<int>(status.size()), &line,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  DrawField(dc, box);
  SelectObject(dc, previousFont);
}

void FieldWindow::DrawField(HDC dc, const RECT& box) {
  FillRect(dc, &box, paper_);
  RECT frame = box;
  DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
  SetTextColor(dc, kInkColour);
  const int padding = 2 * unit_;
  const int lineHeight = 16 * unit_;
  // Tabs show as a space: the device's fonts have no tab stops.
  std::u16string shown = field_.Text();
  std::replace(shown.begin(), shown.end(), u'\t', u' ');
  const std::size_t selectionStart = field_.SelectionStart();
  const std::size_t selectionEnd = field_.SelectionEnd();
  // Rows scroll so that the caret's row stays in the box.
  const int caretRow = static_cast<int>(std::count(shown.begin(), shown.begin() + field_.Caret(), u'\n'));
  const int visibleRows = std::max<int>(1, (box.bottom - box.top - 2 * padding) / lineHeight);
  const int firstRow = std::max(0, caretRow - visibleRows + 1);
  std::size_t lineStart = 0;
  for (int row = 0; row < firstRow + visibleRows; ++row) {
    const std::size_t newline = shown.find(u'\n', lineStart);
    const std::size_t lineEnd = newline == std::u16string::npos ? shown.size() : newline;
    const std::u16string_view line = std::u16string_view(shown).substr(lineStart, lineEnd - lineStart);
    const int x = box.left + padding;
    const int y = box.top + padding + (row - firstRow) * lineHeight;
    const std::size_t from = std::clamp(selectionStart, lineStart, lineEnd);
    const std::size_t to = std::clamp(selectionEnd, lineStart, lineEnd);
    if (row < firstRow) {
      if (newline == std::u16string::npos) break;
      lineStart = newline + 1;
      continue;
    }
    if (from < to) {
      const RECT selected{x + TextWidth(dc, line.substr(0, from - lineStart)), y,
                          x + TextWidth(dc, line.substr(0, to - lineStart)), y + lineHeight};
      FillRect(dc, &selected, highlight_);
    }
    RECT lineRect{x, y, box.right - padding, y + lineHeight};
    if (!line.empty()) {
      DrawTextW(dc, line.data(), static_cast<int>(line.size()), &lineRect,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (field_.Caret() >= lineStart && field_.Caret() <= lineEnd) {
      const int caretX = x + TextWidth(dc, line.substr(0, field_.Caret() - lineStart));
      const RECT caret{caretX, y + unit_, caretX + unit_, y + lineHeight - unit_};
      FillRect(dc, &caret, ink_);
    }
    if (newline == std::u16string::npos) break;
    lineStart = newline + 1;
  }
}
