#pragma once
// A surface key's face made for one character: it carries a letter-key code (so the engine sees
// which key was typed) or the character itself, and always counts as a character.

#include <cstdint>
#include <string_view>

#include "ime/core/keys/key_object.h"

class FaceKey : public KeyObject {
 public:
  FaceKey(std::uint16_t keyCode, std::uint16_t glyphIndex, bool upper, char16_t label, char16_t character)
      : KeyObject(keyCode, glyphIndex, upper), label_(label), character_(character) {}

  std::u16string_view Label() const override {
    return label_ == 0 ? std::u16string_view() : std::u16string_view(&label_, 1);
  }
  bool IsCharacter() const override { return true; }
  // The character the face stands for, whatever code it sends.
  char16_t Character() const { return character_; }

 private:
  char16_t label_;
  char16_t character_;
};
