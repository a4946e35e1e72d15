/*
 * Builds the one set of keys that the panels share. StaticKeys makes it at the first call and
 * returns the same object from then on, with two small helpers supplying the command keys and the
 * stroke keys. Callers get a reference that is not const, so a change to a key, such as a new
 * glyph index, is seen by all who use that key.
 */
#include "ime/core/keys/static_keys.h"

#include "ime/core/keys/key_codes.h"

namespace {

constexpr KeyFlags kCommandEndsWordAddsSpace{.isCommand = true, .endsWord = true, .addsSpace = true};
constexpr KeyFlags kCommandEndsWord{.isCommand = true, .endsWord = true};
constexpr KeyFlags kCommandAddsSpace{.isCommand = true, .addsSpace = true};

// The defaults give a key with no label that is a command and nothing else; keys that end the word
// or add a space pass their own flags.
LetterKey Command(std::uint16_t code, std::u16string_view label = u"", KeyFlags flags = kCommandKeyFlags) {
  return LetterKey(code, label, flags);
}

// The offset counts from kStrokeKeyFirst: with 8191 there, Stroke(2) has code 8193. The sum is an
// int, hence the cast.
LetterKey Stroke(int offset) {
  return LetterKey(static_cast<std::uint16_t>(kStrokeKeyFirst + offset), u"", kStrokeKeyFlags);
}

}  // namespace

StaticKeySet& StaticKeys() {
  using namespace keycode;
  // Deliberately never freed.
  static StaticKeySet* const keys = new StaticKeySet{
      .space = Command(kSpace, u"SPACE", kCommandEndsWordAddsSpace),
      .tab = Command(kTab, u"TAB", kCommandEndsWordAddsSpace),
      .shift = Command(kShiftKey, u"SHIFT", kCommandAddsSpace),
      .backspace = Command(kBackspace, u"BACKSPACE"),
      .longBackspace = Command(kLongBackspace, u"LONG_BACKSPACE"),
      .enter = Command(kEnter, u"ENTER", kCommandEndsWord),
      .undo = Command(kUndo),
      .selectAll = Command(kSelectAll),
      .paste = Command(kPaste),
      .copy = Command(kCopy),
      .deleteForward = Command(kDelete),
      .up = Command(kUp),
      .down = Command(kDown),
      .left = Command(kLeft),
      .right = Command(kRight),
      .selectUp = Command(kSelectUp),
      .selectDown = Command(kSelectDown),
      .selectLeft = Command(kSelectLeft),
      .selectRight = Command(kSelectRight),
      .webTextLeft = Command(kLeft),
      .webTextSelectLeft = Command(kSelectLeft),
      .bottomRowEnter = Command(kEnter, u"ENTER", kCommandEndsWord),
      .bottomRowLongBackspace = Command(kLongBackspace, u"", kCommandAddsSpace),
      .strokes = {Stroke(0), Stroke(1), Stroke(2), Stroke(3), Stroke(4)},
  };
  return *keys;
}
