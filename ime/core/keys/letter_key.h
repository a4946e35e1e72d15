#pragma once
// The concrete key of the keyboard: a label of up to four characters and four behaviour flags
// fixed when it is made. Letters, accented letters, the static keys, the surface faces that are
// characters and the command-slot key are all letter keys.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ime/core/keys/key_object.h"

struct KeyFlags {
  bool isCommand = false;
  bool isCharacter = false;
  bool endsWord = false;
  bool addsSpace = false;

  bool operator==(const KeyFlags&) const = default;
};

// The flag sets the keyboard's own keys use.
inline constexpr KeyFlags kCharacterKeyFlags{.isCharacter = true};
inline constexpr KeyFlags kCommandKeyFlags{.isCommand = true};
inline constexpr KeyFlags kStrokeKeyFlags{.isCharacter = true, .endsWord = true};

// The one key event a command slot sends, with its modifiers.
struct CommandKeyEvent {
  bool keyDown = false;
  bool noCharacter = false;
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  std::uint8_t virtualKey = 0;
  std::uint8_t character = 0;

  bool operator==(const CommandKeyEvent&) const = default;
};

class LetterKey : public KeyObject {
 public:
  // The label buffer: four characters and a terminator. Longer labels are cut ("SPACE" shows SPAC).
  static constexpr std::size_t kLabelCapacity = 5;

  LetterKey(std::uint16_t keyCode, std::u16string_view label, KeyFlags flags, std::uint16_t glyphIndex = 0,
            bool upper = false);
  LetterKey(const LetterKey&) = default;
  LetterKey& operator=(const LetterKey&) = default;

  // The key of a command slot (code 65534): a command that ends the word and sends `event`.
  static LetterKey CommandSlotKey(const CommandKeyEvent& event);

  std::u16string_view Label() const override { return {label_, labelLength_}; }
  bool IsCommand() const override { return flags_.isCommand; }
  bool IsCharacter() const override { return flags_.isCharacter; }
  bool EndsWord() const override { return flags_.endsWord; }
  bool AddsSpace() const override { return flags_.addsSpace; }

  // Meaningful for the command-slot key only.
  const CommandKeyEvent& CommandEvent() const { return command_; }

 private:
  char16_t label_[kLabelCapacity] = {};
  std::size_t labelLength_ = 0;
  KeyFlags flags_;
  CommandKeyEvent command_;
};
