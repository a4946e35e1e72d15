#pragma once
// A key that carries ready text: a chosen word (kWordKey) or a stored sentence (kMacroKey). The
// controller commits its Label as it stands.
//
// Stands in for the surface view's WordKey and MacroKey until they land; these two makers are
// the only place that names the concrete class, so the swap touches this folder only.

#include <memory>
#include <string>
#include <string_view>

#include "ime/core/keys/key_object.h"

class ReadyTextKey : public KeyObject {
 public:
  ReadyTextKey(std::uint16_t keyCode, std::u16string_view text, int value, bool addsSpace)
      : KeyObject(keyCode, 0, false), text_(text), value_(value), addsSpace_(addsSpace) {}

  std::u16string_view Label() const override { return text_; }
  bool EndsWord() const override { return true; }
  bool AddsSpace() const override { return addsSpace_; }
  // A word key's value: 1 for a next-word candidate, which the controller does not learn.
  int Value() const { return value_; }

 private:
  std::u16string text_;
  int value_;
  bool addsSpace_;
};

// A chosen word, cut to the longest word the engines keep.
std::unique_ptr<KeyObject> MakeWordKey(std::u16string_view word, int value, bool addsSpace);
// A stored sentence, typed unchanged.
std::unique_ptr<KeyObject> MakeMacroKey(std::u16string_view text);
