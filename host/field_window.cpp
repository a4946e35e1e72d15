/*
 * Shows the text field in a window as large as the screen, with the panel's status message below
 * the text. Painting starts in FieldWindowProc, Paint lays out the box above the panel, and
 * DrawField fills it with rows, selection and caret. Rows wraps text with the window's own font
 * and width, so callers of it get the same rows that are drawn. The scroll position firstRow_ is
 * kept from one paint to the next.
 */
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

// The field's margin round its box, and the box's padding round the text, in layout units.
constexpr int kMarginUnits = 4;
constexpr int kPaddingUnits = 2;
constexpr int kLineUnits = 16;

int TextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  // Empty text and a failed measurement both count as width 0.
  if (text.empty() || !GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

// Tabs show as a space: the device's fonts have no tab stops.
std::u16string Shown(std::u16string_view text) {
  // One character replaces one character, so positions in the shown text stay those of the field's
  // text.
  std::u16string shown(text);
  std::replace(shown.begin(), shown.end(), u'\t', u' ');
  return shown;
}

int ShownWidth(HDC dc, std::u16string_view text) {
  // Text without tabs is measured directly, which spares a copy for each piece.
  return text.find(u'\t') == std::u16string_view::npos ? TextWidth(dc, text) : TextWidth(dc, Shown(text));
}

}  // namespace

FieldWindow::FieldWindow(const TextField& field, std::function<int()> panelTop,
                         std::function<std::u16string()> status)
    : field_(field), panelTop_(std::move(panelTop)), status_(std::move(status)) {
  const ScreenSize screen = CurrentScreenSize();
  // The shorter side decides, so turning the screen keeps the unit: 480x640 and 640x480 both give
  // 480 / 240 = 2. Screens narrower than 240 still get 1.
  unit_ = std::max(1, std::min(screen.width, screen.height) / 240);
  LOGFONTW logFont{};
  // A negative height asks for the character height without internal leading: -24 at a unit of 2.
  logFont.lfHeight = -12 * unit_;
  font_ = CreateFontIndirectW(&logFont);
  desk_ = CreateSolidBrush(kDeskColour);
  paper_ = CreateSolidBrush(kPaperColour);
  highlight_ = CreateSolidBrush(kHighlightColour);
  ink_ = CreateSolidBrush(kInkColour);
  // A context of its own lets Rows measure text outside a paint; it needs the font that Paint
  // selects, or rows would break in the wrong places.
  measure_ = CreateCompatibleDC(nullptr);
  SelectObject(measure_, font_);
  const WNDCLASSW windowClass{0,       &FieldWindowProc, 0,       0,       nullptr,
                              nullptr, nullptr,          nullptr, nullptr, kFieldClass};
  RegisterClassW(&windowClass);
  // Made last because a visible window may be asked to paint, which needs the font and brushes.
  // The final argument passes this object along as the creation parameter.
  window_ = CreateWindowExW(0, kFieldClass, u"Text Field", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                            screen.height, nullptr, nullptr, nullptr, this);
}

FieldWindow::~FieldWindow() {
  // The window goes first: its class can't be unregistered while it exists, and painting uses the
  // brushes. The measuring context goes before the font, which is still selected into it.
  DestroyWindow(window_);
  UnregisterClassW(kFieldClass, nullptr);
  for (HBRUSH brush : {desk_, paper_, highlight_, ink_}) DeleteObject(brush);
  DeleteDC(measure_);
  DeleteObject(font_);
}

std::vector<TextRow> FieldWindow::Rows(std::u16string_view text) const {
  return rows_.Wrap(text, TextAreaWidth(),
                    [this](std::u16string_view piece) { return ShownWidth(measure_, piece); });
}

int FieldWindow::TextAreaWidth() const {
  RECT client{};
  GetClientRect(window_, &client);
  // The same width DrawField leaves for text: at a unit of 2, a client 480 wide gives 480 - 2 * 6
  // * 2 = 456. The lower bound keeps it positive in a very narrow window.
  return std::max(unit_, static_cast<int>(client.right) - 2 * (kMarginUnits + kPaddingUnits) * unit_);
}

// No background erase is asked for, since Paint fills the whole client area itself.
void FieldWindow::Invalidate() { InvalidateRect(window_, nullptr, FALSE); }

void FieldWindow::FitScreen() {
  const ScreenSize screen = CurrentScreenSize();
  // Unit and font stay as the constructor set them, which suits a turned screen because its
  // shorter side is unchanged.
  MoveWindow(window_, 0, 0, screen.width, screen.height, TRUE);
  Invalidate();
}

LRESULT FieldWindow::FieldWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FieldWindow* self = WindowObject<FieldWindow>(window, message, lParam);
  // BeginPaint and EndPaint mark the area as painted; without them Windows would keep sending
  // WM_PAINT.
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
  const int margin = kMarginUnits * unit_;
  const HFONT previousFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const int lineHeight = kLineUnits * unit_;
  // Ends one margin above the panel but leaves room for at least one line. At a unit of 2, a panel
  // top of 400 gives 392, and a top of 0 gives 8 + 32 = 40.
  const int bottom = std::max<int>(std::min<int>(panelTop_(), client.bottom) - margin, margin + lineHeight);
  RECT box{margin, margin, client.right - margin, bottom};
  const std::u16string status = status_();
  if (!status.empty()) {
    // The panel's message stands under the field, or over its last line when space is short.
    RECT line{box.left, std::max<LONG>(box.top, box.bottom - lineHeight), box.right, box.bottom};
    // With a box from 8 to 392 the message takes 360 to 392, and the field then ends one margin
    // higher, at 352.
    box.bottom = std::max<LONG>(box.top + lineHeight, line.top - margin);
    SetTextColor(dc, kStatusColour);
    DrawTextW(dc, status.c_str(), static_cast<int>(status.size()), &line,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  DrawField(dc, box);
  // The caller's font goes back before the context is released.
  SelectObject(dc, previousFont);
}

void FieldWindow::DrawField(HDC dc, const RECT& box) {
  FillRect(dc, &box, paper_);
  RECT frame = box;
  DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
  // Set again here because the status message may have left its grey in the context.
  SetTextColor(dc, kInkColour);
  const int padding = kPaddingUnits * unit_;
  const int lineHeight = kLineUnits * unit_;
  const std::u16string& text = field_.Text();
  const std::vector<TextRow> rows = Rows(text);
  const std::size_t caret = field_.Caret();
  const std::size_t caretRow = RowOfPosition(rows, caret);
  // Scrolls as little as it takes to bring the caret's row into the box.
  std::size_t visibleRows = std::max(1, (box.bottom - box.top - 2 * padding) / lineHeight);
  // A window standing over the end of the last row (the keyboard's floating buttons stand there)
  // takes that row: the text scrolls to keep the caret above it.
  const POINT lastRowEnd{box.right - padding - unit_,
                         box.top + padding + static_cast<int>(visibleRows - 1) * lineHeight + lineHeight / 2};
  // WindowFromPoint takes screen coordinates; the box's client coordinates serve as such because
  // the window stands at 0, 0 without a frame.
  const HWND over = WindowFromPoint(lastRowEnd);
  if (visibleRows > 1 && over != nullptr && over != window_) --visibleRows;
  // Pulls the view back when text was deleted: with 10 rows and 4 visible, the first row is at
  // most 6.
  firstRow_ = std::min(firstRow_, rows.size() > visibleRows ? rows.size() - visibleRows : 0);
  if (caretRow < firstRow_) firstRow_ = caretRow;
  // Makes the caret's row the last visible one: row 9 with 4 visible gives 9 - 4 + 1 = 6.
  if (caretRow >= firstRow_ + visibleRows) firstRow_ = caretRow - visibleRows + 1;
  const std::size_t selectionStart = field_.SelectionStart();
  const std::size_t selectionEnd = field_.SelectionEnd();
  for (std::size_t row = firstRow_; row < rows.size() && row < firstRow_ + visibleRows; ++row) {
    const std::u16string shownRow =
        Shown(std::u16string_view(text).substr(rows[row].start, rows[row].end - rows[row].start));
    const std::u16string_view shown = shownRow;
    const int x = box.left + padding;
    const int y = box.top + padding + static_cast<int>(row - firstRow_) * lineHeight;
    // Cuts the selection to this row: for a row from 10 to 20, a selection from 15 to 30 gives 15
    // to 20. A row outside it gets two equal ends and no highlight.
    const std::size_t from = std::clamp(selectionStart, rows[row].start, rows[row].end);
    const std::size_t to = std::clamp(selectionEnd, rows[row].start, rows[row].end);
    if (from < to) {
      const RECT selected{x + TextWidth(dc, shown.substr(0, from - rows[row].start)), y,
                          x + TextWidth(dc, shown.substr(0, to - rows[row].start)), y + lineHeight};
      // Filled before the text, which is drawn with a transparent background and so stays readable
      // on top.
      FillRect(dc, &selected, highlight_);
    }
    RECT rowRect{x, y, box.right - padding, y + lineHeight};
    if (!shown.empty())
      DrawTextW(dc, shown.data(), static_cast<int>(shown.size()), &rowRect,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (row == caretRow) {
      // A caret after blanks that hang past the edge stays at the edge.
      const int caretX = std::min<int>(x + TextWidth(dc, shown.substr(0, caret - rows[row].start)),
                                       box.right - padding - unit_);
      // One unit wide and one unit shorter than the line at top and bottom, so carets on
      // neighbouring rows wouldn't touch the line's edges.
      const RECT caretRect{caretX, y + unit_, caretX + unit_, y + lineHeight - unit_};
      FillRect(dc, &caretRect, ink_);
    }
  }
}
