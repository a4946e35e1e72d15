#pragma once
// The focused application's text field: its text, caret and selection, edited by what the input
// panel passes on from the keyboard — strings, characters and virtual keys with Shift and Ctrl.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

class TextField {
 public:
  const std::u16string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  // The selection runs between the anchor and the caret; empty when they meet.
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }

  // Replaces the selection with the text and puts the caret after it.
  void Insert(std::u16string_view text);

  // One key event as the input panel's callback carries it: a virtual key, its key-state bits,
  // the shift-state word and the character (0 for none). Only presses act; a press with a
  // character that is not a control character types it.
  void ApplyKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character);

 private:
  enum class Step { Character, Word, Line, Text };
  void MoveCaret(std::size_t position, bool extendSelection);
  void DeleteOrSelect(bool forward, Step step);
  std::size_t Previous(std::size_t from, Step step) const;
  std::size_t Next(std::size_t from, Step step) const;
  std::size_t VerticalNeighbour(bool down) const;
  void EraseSelection();

  std::u16string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::u16string clipboard_;
};
