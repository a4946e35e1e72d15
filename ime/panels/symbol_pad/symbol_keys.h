#pragma once
// The keys of the symbol pad: a character, a web text, and a pair of brackets or an emoticon typed
// as one text.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ime/panels/pads/key_button.h"
#include "ime/panels/surface/text_keys.h"

// Types one character; code 128 is the euro sign.
class CharKey : public KeyButton {
 public:
  CharKey(KeyboardHost* host, char16_t code, int cell, std::uint16_t glyph);
};

class WebTextKey : public KeyButton {
 public:
  enum Kind : int { kHttp = 0, kWww = 1, kDotCom = 2, kDomain = 3, kWwwDotCom = 4 };
  // The domain ending shipped as the default of the web text setting.
  static constexpr std::u16string_view kDefaultDomain = u".net";
  static constexpr std::uint16_t kCustomDomainGlyph = 0xF018;

  // The domain key (kind 3) types the web text setting, `text` as it is now.
  WebTextKey(KeyboardHost* host, std::u16string_view text, int cell, Kind kind);

  int KeyCode() override;
  // "http://" and ".com" are returned for the page to send; "www." and "www.*.com" are sent here,
  // the latter with "*" selected, and neither gets a space after the next word. The domain key
  // takes up a changed setting first.
  KeyObject* OnAction(int result, int argument) override;

 private:
  void FollowDomainSetting();

  std::unique_ptr<MacroKey> send_;
  Kind kind_;
};

// Types its text (it has no tap key); the page then moves the cursor left `cursorMoves` times, into the
// brackets.
class PairKey : public KeyButton {
 public:
  PairKey(KeyboardHost* host, std::u16string_view text, int cell, const std::array<std::uint16_t, 4>& glyphs,
          int cursorMoves);

  int KeyCode() override;
  // Every gesture types the text.
  KeyObject* OnAction(int /*result*/, int /*argument*/) override { return &send_; }
  // The glyphs of the text side by side, overlapping a little.
  void Paint(HWND window, HDC dc, const RECT* clip) override;

  int CursorMoves() const { return cursorMoves_; }

 private:
  MacroKey send_;
  std::array<std::uint16_t, 4> glyphs_;
  int cursorMoves_;
};
