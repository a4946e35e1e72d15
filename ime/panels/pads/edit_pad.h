#pragma once
// The editing pad (panel kind 3): clipboard and page keys, home, end, delete, four arrow keys and
// a select toggle. In select mode the arrows extend the selection (Shift with the arrow) and the
// other command keys are blank and ignore presses; the mode lasts until the toggle is tapped again.

#include <array>
#include <cstdint>

#include "ime/panels/pads/fixed_pad.h"
#include "ime/panels/pads/key_button.h"

class LetterKey;

// Sends the static arrow key of its direction, or in select mode the static selecting one.
class ArrowKey : public KeyButton {
 public:
  // `virtualKey` 37 left, 38 up, 39 right or 40 down; the static key takes `glyph` as its picture.
  ArrowKey(KeyboardHost* host, int cell, std::uint16_t virtualKey, std::uint16_t glyph);

  // Whatever the gesture, and also while the other keys are disabled.
  KeyObject* OnAction(int result, int argument) override;
  void SetSelecting(bool selecting) { selecting_ = selecting; }
  bool IsSelecting() const { return selecting_; }

 private:
  LetterKey& plain_;
  LetterKey& selectingKey_;
  bool selecting_ = false;
};

// The select toggle: its key (code 65535) only tells the controller it was pressed; its picture
// shows the mode.
class SelectToggleKey : public KeyButton {
 public:
  static constexpr int kCell = 7;
  static constexpr std::uint16_t kOffGlyph = 0xF010;
  static constexpr std::uint16_t kOnGlyph = 0xF011;

  explicit SelectToggleKey(KeyboardHost* host);

  // Flips the mode and shows it.
  void Toggle();
  bool IsToggled() const { return toggled_; }

 private:
  bool toggled_ = false;
};

class EditPad : public FixedPad {
 public:
  explicit EditPad(KeyboardHost* host);

  // A press on a blank (disabled) key is dropped before any sound or tracking.
  void OnPointerDown(HWND window, int x, int y) override;
  // Releasing the select toggle switches select mode before its key is sent.
  void OnPointerUp(HWND window, int x, int y) override;
  // The command keys turn blank or back, the arrows selecting or back.
  void ToggleSelectMode();

  bool IsSelectMode() const { return toggle_->IsToggled(); }

 private:
  static constexpr std::size_t kCommandKeyCount = 9;
  std::array<KeyButton*, kCommandKeyCount> commandKeys_{};
  std::array<ArrowKey*, 4> arrowKeys_{};
  SelectToggleKey* toggle_ = nullptr;
};
