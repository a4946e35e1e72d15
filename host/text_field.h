#pragma once
// The focused application's text field: its text, caret and selection, edited by what the input
// panel passes on from the keyboard — strings, characters and virtual keys with Shift and Ctrl.
// Copy, cut and paste go through the device's clipboard (platform/services/host_services.h);
// Ctrl+Z and Ctrl+Y undo and redo the edits, a typed word at a time.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/text_rows.h"
#include "platform/base/win_types.h"

class TextField {
 public:
  // How the field's window breaks a text into rows; Up, Down, Home and End move along them.
  using RowLayout = std::function<std::vector<TextRow>(std::u16string_view text)>;

  TextField();

  const std::u16string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  // The selection runs between the anchor and the caret; empty when they meet.
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }

  void SetRowLayout(RowLayout layout) { layout_ = std::move(layout); }
  std::vector<TextRow> Rows() const { return layout_(text_); }

  // Replaces the selection with the text and puts the caret after it.
  void Insert(std::u16string_view text);

  // One key event as the input panel's callback carries it: a virtual key, its key-state bits,
  // the shift-state word and the character (0 for none). Only presses act; a press with a
  // character that is not a control character types it.
  void ApplyKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character);

 private:
  enum class Step { Character, Word, Row, Text };
  // One change of the text: `removed` at `position` gave way to `inserted`.
  struct Edit {
    std::size_t position;
    std::u16string removed;
    std::u16string inserted;
  };
  struct Selection {
    std::size_t caret;
    std::size_t anchor;
  };
  // What Ctrl+Z takes back at once: its edits in order, and the selection to go back to on
  // either side of them.
  struct UndoStep {
    std::vector<Edit> edits;
    Selection before;
    Selection after;
  };
  void ApplyCommand(UINT virtualKey);
  void MoveCaret(std::size_t position, bool extendSelection);
  void DeleteOrSelect(bool forward, Step step);
  std::size_t Previous(std::size_t from, Step step) const;
  std::size_t Next(std::size_t from, Step step) const;
  std::size_t VerticalNeighbour(bool down) const;
  std::size_t LastPositionInRow(const std::vector<TextRow>& rows, std::size_t row) const;
  std::u16string Selected() const;
  // Replaces the selection with the text, an edit of the open undo step, and puts the caret after it.
  void ReplaceSelection(std::u16string_view text);
  // Called before the text changes: the edit joins the open undo step or opens a new one.
  void BeforeEdit();
  void CloseUndoStep() { stepOpen_ = false; }
  // Undoes the last step (or redoes it, taking it from redo_) and hands it to the other list.
  void Restore(bool undo);

  std::u16string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  RowLayout layout_;
  std::deque<UndoStep> undo_;
  std::deque<UndoStep> redo_;
  // While a step is open, edits join it: typing a word, with the selections the keyboard makes
  // over its inline text, is one step.
  bool stepOpen_ = false;
};
