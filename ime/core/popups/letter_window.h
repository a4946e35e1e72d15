#pragma once
// The floating window on the input panel's upper edge that shows what is being composed: the text
// already chosen (the prefix), then the letters of the typed keys with a marked part in red, or
// the strokes typed so far. With a chosen prefix the undo button stands on top of it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/windows.h"

class KeyboardHost;
class KeyObject;

class LetterWindow {
 public:
  static constexpr const char16_t* kClassName =
      u"{E1C47A93-5B08-4d2e-9F61-0A3D7E25B8C4} - Skarlund Letter Window";
  static constexpr const char16_t* kStrokeCaption = u"Stroke filtering: ";

  static LetterWindow* Instance();

  // `highlightLength` characters after the first `prefixLength` are drawn in red (-1 or 0: none).
  // An empty text hides the window.
  void Show(std::u16string_view text, int highlightLength, int prefixLength, KeyboardHost* host);
  // `text`, the caption when `withCaption` is set, then the glyph of each stroke key.
  void ShowStrokes(const std::vector<KeyObject*>& keys, int withCaption, std::u16string_view text,
                   KeyboardHost* host);
  void Hide();
  void Paint(HDC dc, const RECT& rect);

  HWND Window() const { return window_; }
  const std::u16string& Text() const { return text_; }
  int HighlightLength() const { return highlightLength_; }
  int PrefixLength() const { return prefixLength_; }
  // Left, top, width, height on the screen.
  const RECT& Placement() const { return placement_; }

 private:
  LetterWindow() = default;
  void Layout();
  void PlaceUndoButton();

  HWND window_ = nullptr;
  std::u16string text_;
  int highlightLength_ = -1;
  int prefixLength_ = 0;
  RECT placement_{0, 0, 50, 20};
  KeyboardHost* host_ = nullptr;
};
