/*
 * Builds the editing pad from two tables and switches it in and out of select mode. The
 * constructor keeps pointers to the command keys, the arrows and the toggle, since the mode change
 * has to reach all of them. Releasing the toggle flips its own picture and then the state of the
 * other keys. After that OnAction picks an arrow's key by its `selecting_` flag, while disabled
 * command keys are filtered out when pressed.
 */
#include "ime/panels/pads/edit_pad.h"

#include <algorithm>
#include <memory>

#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/keys/static_keys.h"

namespace {

constexpr KeyFlags kPadCommandFlags{.isCommand = true, .addsSpace = true};
// The select toggle's key means nothing to the controller but "pressed".
constexpr std::uint16_t kSelectToggleCode = 65535;

// A command key: in a grid cell, or (kSideSlot) side control `side`.
struct CommandSpec {
  int cell;
  int side;
  std::uint16_t code;
  std::uint16_t glyph;
};
constexpr int kSideSlot = FixedPad::kSideSlot;
// For a kSideSlot row the second number is the side control's index, for a grid cell it is unused.
// The number of rows must match kCommandKeyCount, because the constructor fills that array row by
// row.
constexpr CommandSpec kCommands[] = {
    {kSideSlot, 1, keycode::kCopy, 0xF00D},  {1, 0, keycode::kPageUp, 0xF00A},
    {3, 0, keycode::kPageDown, 0xF00C},      {kSideSlot, 2, keycode::kDelete, 0xF009},
    {kSideSlot, 3, keycode::kPaste, 0xF013}, {kSideSlot, 4, keycode::kSelectAll, 0xF00E},
    {kSideSlot, 5, keycode::kCut, 0xF017},   {11, 0, keycode::kHome, 0xF014},
    {13, 0, keycode::kEnd, 0xF016},
};

struct ArrowSpec {
  int cell;
  std::uint16_t virtualKey;
  std::uint16_t glyph;
};
constexpr ArrowSpec kArrows[] = {
    {2, keycode::kUp, 0xF00B},
    {6, keycode::kLeft, 0xF00F},
    {8, keycode::kRight, 0xF012},
    {12, keycode::kDown, 0xF015},
};

// The static plain and selecting keys of an arrow's direction.
std::pair<LetterKey&, LetterKey&> ArrowKeysOf(std::uint16_t virtualKey) {
  StaticKeySet& keys = StaticKeys();
  switch (virtualKey) {
    case keycode::kUp:
      return {keys.up, keys.selectUp};
    case keycode::kDown:
      return {keys.down, keys.selectDown};
    case keycode::kRight:
      return {keys.right, keys.selectRight};
    // Left shares the default, so an unknown code also gives the left keys.
    default:
      return {keys.left, keys.selectLeft};
  }
}

}  // namespace

// Both keys are shared static objects that the arrow refers to without owning. Setting the glyph
// therefore changes the static plain key for everyone who uses it, and it outlasts the pad.
ArrowKey::ArrowKey(KeyboardHost* host, int cell, std::uint16_t virtualKey, std::uint16_t glyph)
    : KeyButton(host, cell, &ArrowKeysOf(virtualKey).first, glyph),
      plain_(ArrowKeysOf(virtualKey).first),
      selectingKey_(ArrowKeysOf(virtualKey).second) {
  plain_.SetGlyphIndex(glyph);
}

KeyObject* ArrowKey::OnAction(int /*result*/, int /*argument*/) {
  // The base class's disabled check and slide-down choice are bypassed here.
  return selecting_ ? &selectingKey_ : &plain_;
}

SelectToggleKey::SelectToggleKey(KeyboardHost* host)
    : KeyButton(host, kCell, std::make_unique<LetterKey>(kSelectToggleCode, u"", KeyFlags{}, kOffGlyph),
                nullptr, kOffGlyph) {}

void SelectToggleKey::Toggle() {
  toggled_ = !toggled_;
  TapKey()->SetGlyphIndex(toggled_ ? kOnGlyph : kOffGlyph);
  Invalidate();
}

EditPad::EditPad(KeyboardHost* host) : FixedPad(host) {
  std::size_t next = 0;
  for (const CommandSpec& spec : kCommands) {
    auto* key =
        new KeyButton(host, StartCell(spec.cell),
                      std::make_unique<LetterKey>(spec.code, u"", kPadCommandFlags, spec.glyph), nullptr);
    AddKey(key, spec.cell, spec.side);
    commandKeys_[next++] = key;
  }
  next = 0;
  for (const ArrowSpec& spec : kArrows) {
    auto* arrow = new ArrowKey(host, spec.cell, spec.virtualKey, spec.glyph);
    AddChild(arrow);
    arrowKeys_[next++] = arrow;
  }
  toggle_ = new SelectToggleKey(host);
  AddChild(toggle_);
  // This comes last because it lays out the children added so far and moves the side controls,
  // which were all made in cell 0.
  FinishSides();
}

void EditPad::OnPointerDown(HWND window, int x, int y) {
  UiElement* under = ChildAtPoint({x, y});
  // A point over no child gives null, which matches nothing because the constructor filled every
  // slot of the array.
  const auto blank = std::ranges::find_if(
      commandKeys_, [under](KeyButton* key) { return key == under && !key->IsEnabled(); });
  if (blank != commandKeys_.end()) return;
  Panel::OnPointerDown(window, x, y);
}

void EditPad::OnPointerUp(HWND window, int x, int y) {
  // The test is on the child that was pressed, not on the release point. It must come before the
  // base call, which handles the release.
  if (pressedChild_ != nullptr && pressedChild_ == toggle_) {
    toggle_->Toggle();
    ToggleSelectMode();
  }
  Panel::OnPointerUp(window, x, y);
}

// Flips each key rather than setting a given state, so it has to run once per toggle_->Toggle().
// Called alone, it would leave the keys out of step with IsSelectMode, which reads the toggle.
void EditPad::ToggleSelectMode() {
  for (KeyButton* key : commandKeys_) {
    key->SetEnabled(!key->IsEnabled());
    key->Invalidate();
  }
  for (ArrowKey* arrow : arrowKeys_) arrow->SetSelecting(!arrow->IsSelecting());
}
