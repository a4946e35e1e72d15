/*
 * Keeps one window that shows the composed text, and works out its size, its place and its red
 * part. Show stores the text and its two lengths, Layout measures them into placement_, the window
 * is moved there, and PlaceUndoButton then uses the finished placement. ShowStrokes and Hide both
 * go through Show, so the text and lengths are set in one place. Painting follows later, when
 * WM_PAINT reaches LetterWindowProc and Paint reads the stored state.
 */
#include "ime/core/popups/letter_window.h"

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/popups/floating_window.h"
#include "ime/core/popups/undo_button.h"
#include "ime/core/words/word_utilities.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"
#include "platform/screen/screen_dc.h"

namespace {

constexpr COLORREF kHighlightColour = 0x0000FF;  // red

// The catch keeps exceptions from leaving the procedure, since the caller is the system and cannot
// handle them.
LRESULT LetterWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_PAINT) {
      PaintFloatingWindow(window,
                          [](HDC dc, const RECT& rect) { LetterWindow::Instance()->Paint(dc, rect); });
    }
  } catch (...) {
    // A failed paint leaves the window as it was; typing goes on.
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The glyph a stroke key stands for, in the Phone Pad's stroke groups and the stroke keys alike.
std::u16string_view StrokeGlyph(std::uint16_t code) {
  // Each glyph has two codes, one per key family: 300 and 8191 give the same stroke. An unknown
  // code gives an empty view, so it adds nothing to the shown text.
  switch (code) {
    case 300:
    case 8191:
      return u"\u4E00";
    case 301:
    case 8192:
      return u"\u4E28";
    case 302:
    case 8193:
      return u"\u4E3F";
    case 303:
    case 8194:
      return u"\u4E36";
    case 304:
    case 8195:
      return u"\u4E5A";
    case 305:
    case 8196:
      return u"*";
    case 308:
    case 8197:
      return u"'";
    default:
      return u"";
  }
}

SIZE TextExtent(HDC dc, std::u16string_view text) {
  SIZE size{0, 0};
  // With null for the fit count, the maximum width of 0 is ignored and the extent of the whole
  // text is returned. The length is passed, so the view needs no terminator.
  GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &size);
  return size;
}

// Takes the rectangle by value, so Paint can go on moving its own left edge from piece to piece.
void DrawPiece(HDC dc, std::u16string_view piece, RECT area) {
  DrawTextW(dc, piece.data(), static_cast<int>(piece.size()), &area, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

LetterWindow* LetterWindow::Instance() {
  static LetterWindow* window = new LetterWindow();
  return window;
}

void LetterWindow::Show(std::u16string_view text, int highlightLength, int prefixLength, KeyboardHost* host) {
  // Stored before the layout, which asks this host for the keyboard window.
  host_ = host;
  Layout();
  if (!window_) {
    // placement_ holds left, top, width and height, so the corners are sums. On the first show
    // this is the default 50 by 20 rectangle, because Layout cannot measure without a window.
    const RECT rect{placement_.left, placement_.top, placement_.left + placement_.right,
                    placement_.top + placement_.bottom};
    window_ = CreateFloatingWindow(kClassName, &LetterWindowProc, rect);
  }
  if (text.empty()) {
    text_.clear();
    // Resetting both lengths along with the text keeps old marks from applying to a later text.
    highlightLength_ = -1;
    prefixLength_ = 0;
    HideFloatingWindow(window_);
  } else {
    text_ = text;
    highlightLength_ = highlightLength;
    prefixLength_ = prefixLength;
    // Measures again now that the new text and lengths are stored and the window exists; without
    // this the window would keep the size of the earlier text.
    Layout();
    if (window_) {
      ShowFloatingWindowAt(window_, RECT{placement_.left, placement_.top, placement_.left + placement_.right,
                                         placement_.top + placement_.bottom});
    }
  }
  // Comes last because the button stands on placement_.top, and it also runs for an empty text,
  // where it hides the button.
  PlaceUndoButton();
}

void LetterWindow::ShowStrokes(const std::vector<KeyObject*>& keys, int withCaption, std::u16string_view text,
                               KeyboardHost* host) {
  std::u16string shown(text);
  if (withCaption != 0) shown += kStrokeCaption;
  for (const KeyObject* key : keys) {
    // Null keys are skipped.
    if (key) shown += StrokeGlyph(key->KeyCode());
  }
  // Only the given text counts as the prefix; the caption and the glyphs come after it. With an
  // empty text the prefix is 0 and no undo button appears.
  Show(shown, 0, static_cast<int>(text.size()), host);
}

void LetterWindow::Hide() {
  // The last host is passed on, so hiding does not change it.
  Show(u"", -1, 0, host_);
  HideFloatingWindow(UndoButton::Instance()->Window());
}

void LetterWindow::Layout() {
  // An empty text leaves placement_ at its last values.
  if (text_.empty() || !window_) return;
  HDC dc = GetDC(window_);
  const SIZE extent = TextExtent(dc, text_);
  ReleaseDC(window_, dc);
  const int unit = ConfigStore::Instance()->Unit();
  const int height = extent.cy + 4;
  int width = extent.cx + 4;
  // Each marked part adds four units of width. With unit 1 and a text 36 wide, a highlight alone
  // gives 36 + 4 + 4 = 44, and a prefix as well gives 48.
  if (highlightLength_ >= 1) width += 4 * unit;
  if (prefixLength_ >= 1) width += 4 * unit;
  placement_.right = width;
  placement_.bottom = height;
  if (HWND keyboard = host_ ? host_->Window() : nullptr) {
    placement_.left = 0;
    // Puts the lower edge on the keyboard's top: a top at 600 and a height of 20 give 580. Without
    // a keyboard window the earlier position stays.
    placement_.top = KeyboardTopOnScreen(keyboard) - height;
  }
}

void LetterWindow::PlaceUndoButton() {
  UndoButton& undo = *UndoButton::Instance();
  // The button needs a chosen prefix that lies wholly within the text, so the substr below never
  // reaches past the end.
  if (text_.empty() || prefixLength_ <= 0 || static_cast<int>(text_.size()) < prefixLength_ || !window_) {
    HideFloatingWindow(undo.Window());
    return;
  }
  HDC dc = GetDC(window_);
  const int x =
      PaddedTextWidth(std::u16string_view(text_).substr(0, static_cast<std::size_t>(prefixLength_)), dc);
  ReleaseDC(window_, dc);
  // The button's left edge lies where the prefix ends, and its lower edge on the letter window's
  // top.
  undo.ShowAt(x, placement_.top, host_);
}

void LetterWindow::Paint(HDC dc, const RECT& rect) {
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  RECT area{rect.left + 2, rect.top, rect.right, rect.bottom - 1};
  const std::u16string_view text = text_;
  const int length = static_cast<int>(text.size());
  // Everything is drawn as one piece, with no red, unless text follows the marked part. For
  // "abcdef" with no prefix, a highlight of 2 leaves "cdef" and is drawn in red, while a highlight
  // of 6 leaves nothing and is drawn plain.
  if (highlightLength_ <= 0 || length < highlightLength_ || length < prefixLength_ ||
      length <= prefixLength_ + highlightLength_) {
    DrawPiece(dc, text, area);
    return;
  }
  // Pieces are drawn whole: a long chosen prefix is never cut.
  const auto prefix = text.substr(0, static_cast<std::size_t>(prefixLength_));
  const auto highlighted = text.substr(prefix.size(), static_cast<std::size_t>(highlightLength_));
  const auto rest = text.substr(prefix.size() + highlighted.size());
  DrawPiece(dc, prefix, area);
  // Moves on by the same padded width that places the undo button, so the button lines up with the
  // end of the prefix.
  area.left += PaddedTextWidth(prefix, dc);
  const COLORREF previous = SetTextColor(dc, kHighlightColour);
  DrawPiece(dc, highlighted, area);
  // The old colour must be back before the rest is drawn, or the rest would be red too.
  SetTextColor(dc, previous);
  area.left += PaddedTextWidth(highlighted, dc);
  DrawPiece(dc, rest, area);
}
