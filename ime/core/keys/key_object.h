#pragma once
// A key press as it travels from a panel to the controller: a key code (key_codes.h), the skin
// cell that draws its face, whether it is the capital form of its character, a short label and
// what it does to the word being typed. Panels compare keys by code, never by identity.

#include <cstdint>
#include <string_view>

// The glyph index of a key that has no cell in the skin: it is drawn by its label.
inline constexpr std::uint16_t kNoGlyphCell = 0xFFFF;

class KeyObject {
 public:
  constexpr KeyObject(std::uint16_t keyCode, std::uint16_t glyphIndex, bool upper)
      : keyCode_(keyCode), glyphIndex_(glyphIndex), upper_(upper) {}
  virtual ~KeyObject() = default;

  // The text shown for the key (a word key's word, a text key's text).
  virtual std::u16string_view Label() const = 0;
  // An editing command (a special key, a cursor key, SHIFT) rather than text.
  virtual bool IsCommand() const { return false; }
  std::uint16_t KeyCode() const { return keyCode_; }
  // A character or a stroke; with EndsWord clear the key joins the word being typed.
  virtual bool IsCharacter() const { return false; }
  // The key does not join the word being typed (SPACE, TAB, ENTER, a text or word key, a stroke).
  virtual bool EndsWord() const { return false; }
  bool IsUpper() const { return upper_; }
  // Automatic spacing sends a space after the word this key commits on a Western surface.
  virtual bool AddsSpace() const { return false; }
  // The skin cell of the key's face: below 0xF000 a cell of the glyph strip, from 0xF000 on cell
  // (value - 0xF000) of the special-symbol strip; 0 for a key without a face.
  std::uint16_t GlyphIndex() const { return glyphIndex_; }
  void SetGlyphIndex(std::uint16_t value) { glyphIndex_ = value; }

 protected:
  KeyObject(const KeyObject&) = default;
  KeyObject& operator=(const KeyObject&) = default;

 private:
  std::uint16_t keyCode_;
  std::uint16_t glyphIndex_;
  bool upper_;
};
