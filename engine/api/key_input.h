#pragma once
// The typed key sequence as the engines receive it, the key codes of the three letter layouts and
// the letter tables that say which dictionary letters each letter key may stand for.

#include <cstdint>
#include <span>
#include <string>

// Letter-key codes. Any code outside these ranges is a character itself, whose low byte is the
// dictionary letter it stands for.
inline constexpr std::uint16_t kVexaKeyFirst = 256;  // the 14 two-letter keys of the Vexa layout
inline constexpr std::uint16_t kVexaKeyLast = 269;
inline constexpr std::uint16_t kShiftKey = 271;
inline constexpr std::uint16_t kQwertyLetterFirst = 272;  // the 28 half keys of Full QWERTY
inline constexpr std::uint16_t kQwertyLetterLast = 299;
inline constexpr std::uint16_t kPhonePadGroupFirst = 300;  // the 9 key groups of the Phone Pad
inline constexpr std::uint16_t kPhonePadGroupLast = 308;
// The range of codes that index a letter table, whatever the layout.
inline constexpr std::uint16_t kLetterKeyFirst = kVexaKeyFirst;
inline constexpr std::uint16_t kLetterKeyLast = kPhonePadGroupLast;
// Stroke keys of the handwriting surface: the slide-path classes and two further strokes.
inline constexpr std::uint16_t kStrokeKeyFirst = 8191;
inline constexpr std::uint16_t kStrokeKeyLast = 8197;

// The layout a key sequence was typed on; it selects how a letter-key code indexes the table.
enum KeyboardType : int {
  kKeyboardFullQwerty = 0,
  kKeyboardVexa = 1,
  kKeyboardPhonePad = 2,
};

// One typed key: bits 0-15 the key code, bits 16-23 non-zero when typed as a capital.
class KeyInput {
 public:
  constexpr KeyInput() = default;
  constexpr KeyInput(std::uint16_t code, std::uint8_t capital)
      : bits_(code | static_cast<std::uint32_t>(capital) << 16) {}
  static constexpr KeyInput FromBits(std::uint32_t bits) { return KeyInput(bits); }

  constexpr std::uint16_t Code() const { return static_cast<std::uint16_t>(bits_ & 0xFFFF); }
  constexpr std::uint8_t CapitalFlag() const { return static_cast<std::uint8_t>(bits_ >> 16); }
  constexpr bool IsCapital() const { return CapitalFlag() != 0; }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool operator==(const KeyInput&) const = default;

 private:
  constexpr explicit KeyInput(std::uint32_t bits) : bits_(bits & 0x00FFFFFF) {}
  std::uint32_t bits_ = 0;
};

// One 8-bit string of dictionary letters for each key of the current layout, in the order a search
// tries them; the keyboard owns it and the engine only reads it.
using LetterTable = std::span<const std::string>;
