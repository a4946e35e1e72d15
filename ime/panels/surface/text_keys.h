#pragma once
// Keys that carry ready text to KeyboardHost::OnKey rather than one character: a MacroKey types
// its text unchanged, a WordKey commits its text as a word.

#include <cstddef>
#include <string>
#include <string_view>

#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/key_object.h"

class MacroKey : public KeyObject {
 public:
  explicit MacroKey(std::u16string_view text) : KeyObject(keycode::kMacroKey, 0, false), text_(text) {}

  // A stored text may start with "***" to mark it as a macro; the marker is not typed.
  std::u16string_view Text() const;
  std::u16string_view Label() const override { return Text(); }
  bool EndsWord() const override { return true; }

 private:
  std::u16string text_;
};

class WordKey : public KeyObject {
 public:
  // Words longer than a dictionary word are cut to it.
  static constexpr std::size_t kMaxWordLength = 35;
  // Value 1: the commit does not learn the word again.
  static constexpr int kNoLearn = 1;

  // A word sent without a face of its own gets the automatic space.
  WordKey(std::u16string_view word, int value);
  // A word shown with a glyph (a symbol pad's key) does not.
  WordKey(std::u16string_view word, int value, std::uint16_t glyph);

  std::u16string_view Label() const override { return word_; }
  bool EndsWord() const override { return true; }
  bool AddsSpace() const override { return addsSpace_; }
  int Value() const { return value_; }

 private:
  std::u16string word_;
  int value_;
  bool addsSpace_;
};
