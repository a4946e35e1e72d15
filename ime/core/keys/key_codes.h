#pragma once
// The key codes that key objects carry: one 16-bit space shared by the engine, the core and the
// panels. The letter-key and stroke ranges are the engine's (engine/api/key_input.h); the codes
// below are the keyboard's own. A code not named anywhere is, for a text key, the character
// itself and, for a command key, a virtual key.

#include <cstdint>

#include "engine/api/key_input.h"

namespace keycode {

// Virtual keys sent by the command keys of the editing pad, the arrow keys and the command slots.
inline constexpr std::uint16_t kPageUp = 33;
inline constexpr std::uint16_t kPageDown = 34;
inline constexpr std::uint16_t kEnd = 35;
inline constexpr std::uint16_t kHome = 36;
inline constexpr std::uint16_t kLeft = 37;
inline constexpr std::uint16_t kUp = 38;
inline constexpr std::uint16_t kRight = 39;
inline constexpr std::uint16_t kDown = 40;
inline constexpr std::uint16_t kDelete = 46;

// The special keys the controller carries out itself.
inline constexpr std::uint16_t kBackspace = 512;
inline constexpr std::uint16_t kLongBackspace = 513;  // a slide on the BACKSPACE control
inline constexpr std::uint16_t kSpace = 514;
inline constexpr std::uint16_t kEnter = 515;
inline constexpr std::uint16_t kCopy = 516;
inline constexpr std::uint16_t kPaste = 517;
inline constexpr std::uint16_t kCut = 518;
inline constexpr std::uint16_t kTab = 519;
// Shift with an arrow key.
inline constexpr std::uint16_t kSelectUp = 520;
inline constexpr std::uint16_t kSelectDown = 521;
inline constexpr std::uint16_t kSelectLeft = 522;
inline constexpr std::uint16_t kSelectRight = 523;
inline constexpr std::uint16_t kNoAction524 = 524;
inline constexpr std::uint16_t kUndo = 525;
inline constexpr std::uint16_t kNoAction526 = 526;
inline constexpr std::uint16_t kRedo = 527;
inline constexpr std::uint16_t kSave = 528;
inline constexpr std::uint16_t kCloseApplication = 529;  // Alt+F4
inline constexpr std::uint16_t kSelectAll = 530;
// The More button's key: the whole candidate list when there are candidates.
inline constexpr std::uint16_t kMore = 531;

// Keys that carry ready text: a stored text typed unchanged, and a chosen word.
inline constexpr std::uint16_t kMacroKey = 4094;
inline constexpr std::uint16_t kWordKey = 4095;

// A command slot's key: one configured key event with its modifiers.
inline constexpr std::uint16_t kCommandSlotKey = 65534;

}  // namespace keycode

// Codes that index a letter table (Vexa keys, Full QWERTY letters, Phone Pad groups).
constexpr bool IsLetterKeyCode(std::uint16_t code) {
  return code >= kLetterKeyFirst && code <= kLetterKeyLast;
}
constexpr bool IsStrokeKeyCode(std::uint16_t code) {
  return code >= kStrokeKeyFirst && code <= kStrokeKeyLast;
}

// The character shown on a key for a code: the two codes the surfaces keep in their 8-bit
// encodings (the euro sign of Windows-1252, the ideographic comma of GB2312) become Unicode.
constexpr char16_t NormalizeKeyChar(char16_t code) {
  switch (code) {
    case 0x80:
      return u'\u20AC';
    case 0xA1A2:
      return u'\u3001';
    default:
      return code;
  }
}
