/*
 * Edits one text in answer to strings and key presses, keeping a caret, an anchor and a history
 * for undo and redo. Deletions and insertions both end in ReplaceSelection, which changes the text
 * and records the change in the newest undo step. BeforeEdit has to run first, because it opens
 * that step when none is open. Edits share a step until something closes it: a plain caret move, a
 * cut, a paste or a trailing blank. Restore replays recorded steps on the text directly.
 */
#include "host/text_field.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/com/input_method.h"
#include "platform/services/host_services.h"

namespace {

constexpr UINT kVirtualKeyA = 0x41;
constexpr UINT kVirtualKeyC = 0x43;
constexpr UINT kVirtualKeyV = 0x56;
constexpr UINT kVirtualKeyX = 0x58;
constexpr UINT kVirtualKeyY = 0x59;
constexpr UINT kVirtualKeyZ = 0x5A;
// Older steps are forgotten, so a long session's undo does not grow without end.
constexpr std::size_t kUndoSteps = 1000;

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n'; }

// Without a window the rows are the text's lines.
std::vector<TextRow> LinesOf(std::u16string_view text) {
  return WrapRows(text, INT_MAX, [](std::u16string_view) { return 0; });
}

}  // namespace

TextField::TextField() : layout_(&LinesOf) {}

void TextField::Insert(std::u16string_view text) {
  // Leaves before BeforeEdit, so inserting nothing over nothing neither clears the redo list nor
  // adds an empty step. Empty text over a selection goes on and deletes it.
  if (text.empty() && caret_ == anchor_) return;
  BeforeEdit();
  ReplaceSelection(text);
  // A word ends with the blank after it; the next word is a step of its own.
  if (!text.empty() && IsBlank(text.back())) CloseUndoStep();
}

void TextField::ApplyKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character) {
  // The keyboard's Tab press carries its down bit in the shift-state word alone.
  if (((keyState | shiftState) & KeyStateDownFlag) == 0) return;
  const UINT modifiers = keyState | shiftState;
  const bool shift = (modifiers & (KeyShiftLeftShiftFlag | KeyShiftAnyShiftFlag)) != 0;
  const bool ctrl = (modifiers & (KeyShiftLeftCtrlFlag | KeyShiftAnyCtrlFlag)) != 0;
  const Step horizontal = ctrl ? Step::Word : Step::Character;
  switch (virtualKey) {
    case VK_BACK:
      return DeleteOrSelect(false, horizontal);
    case VK_DELETE:
      return DeleteOrSelect(true, horizontal);
    case VK_RETURN:
      return Insert(u"\n");
    case VK_TAB:
      return Insert(u"\t");
    case VK_LEFT:
      // Without Shift a selection collapses to its start, as in every text field.
      if (!shift && caret_ != anchor_) return MoveCaret(SelectionStart(), false);
      return MoveCaret(Previous(caret_, horizontal), shift);
    case VK_RIGHT:
      if (!shift && caret_ != anchor_) return MoveCaret(SelectionEnd(), false);
      return MoveCaret(Next(caret_, horizontal), shift);
    case VK_HOME:
      return MoveCaret(Previous(caret_, ctrl ? Step::Text : Step::Row), shift);
    case VK_END:
      return MoveCaret(Next(caret_, ctrl ? Step::Text : Step::Row), shift);
    case VK_UP:
    case VK_DOWN:
      return MoveCaret(VerticalNeighbour(virtualKey == VK_DOWN), shift);
    case VK_SHIFT:
      return;
    default:
      break;
  }
  // Ctrl is settled before the typing test below, so Ctrl with a printable character runs a
  // command or does nothing, but never types.
  if (ctrl) return ApplyCommand(virtualKey);
  if ((keyState & KeyShiftNoCharacterFlag) == 0 && character >= 0x20 && character <= 0xFFFF &&
      character != 0x7F) {
    const char16_t unit = static_cast<char16_t>(character);
    Insert(std::u16string_view(&unit, 1));
  }
}

void TextField::ApplyCommand(UINT virtualKey) {
  switch (virtualKey) {
    case kVirtualKeyA:
      anchor_ = 0;
      caret_ = text_.size();
      return CloseUndoStep();
    case kVirtualKeyC:
      if (caret_ != anchor_) CurrentHostServices().SetClipboardText(Selected());
      return;
    case kVirtualKeyX:
      if (caret_ == anchor_) return;
      // The clipboard gets the text while it is still selected, since ReplaceSelection erases it.
      // Closing the step on both sides keeps the cut apart from earlier and later typing.
      CurrentHostServices().SetClipboardText(Selected());
      CloseUndoStep();
      BeforeEdit();
      ReplaceSelection({});
      return CloseUndoStep();
    case kVirtualKeyV:
      if (const std::optional<std::u16string> pasted = CurrentHostServices().ClipboardText()) {
        CloseUndoStep();
        Insert(*pasted);
        CloseUndoStep();
      }
      return;
    case kVirtualKeyZ:
      return Restore(true);
    case kVirtualKeyY:
      return Restore(false);
    default:
      return;  // save and the rest mean nothing to a lone field
  }
}

void TextField::MoveCaret(std::size_t position, bool extendSelection) {
  caret_ = position;
  // A move that extends the selection leaves the step open, so writing over a word just selected
  // with Shift+Left still joins it.
  if (!extendSelection) {
    anchor_ = caret_;
    CloseUndoStep();
  }
}

void TextField::DeleteOrSelect(bool forward, Step step) {
  if (caret_ == anchor_) {
    const std::size_t other = forward ? Next(caret_, step) : Previous(caret_, step);
    if (other == caret_) return;
    // Comes before the anchor moves, so the step remembers a bare caret and undoing a Backspace
    // brings back no selection.
    BeforeEdit();
    anchor_ = other;
  } else {
    BeforeEdit();
  }
  ReplaceSelection({});
}

// Word skips blanks first and then the word: in "hello big world " it goes from 16 to 15 and on to
// 10.
std::size_t TextField::Previous(std::size_t from, Step step) const {
  switch (step) {
    case Step::Character:
      return from == 0 ? 0 : from - 1;
    case Step::Word:
      while (from > 0 && IsBlank(text_[from - 1])) --from;
      while (from > 0 && !IsBlank(text_[from - 1])) --from;
      return from;
    case Step::Row: {
      const std::vector<TextRow> rows = Rows();
      return rows[RowOfPosition(rows, from)].start;
    }
    case Step::Text:
      return 0;
  }
  return from;
}

// Word passes the rest of the word and then its blanks, so it lands on the next word's start: from
// 0 to 6 in "hello big".
std::size_t TextField::Next(std::size_t from, Step step) const {
  switch (step) {
    case Step::Character:
      return std::min(from + 1, text_.size());
    case Step::Word:
      while (from < text_.size() && !IsBlank(text_[from])) ++from;
      while (from < text_.size() && IsBlank(text_[from])) ++from;
      return from;
    case Step::Row: {
      const std::vector<TextRow> rows = Rows();
      return LastPositionInRow(rows, RowOfPosition(rows, from));
    }
    case Step::Text:
      return text_.size();
  }
  return from;
}

std::size_t TextField::VerticalNeighbour(bool down) const {
  const std::vector<TextRow> rows = Rows();
  const std::size_t row = RowOfPosition(rows, caret_);
  if (down && row + 1 == rows.size()) return text_.size();
  if (!down && row == 0) return 0;
  const std::size_t target = down ? row + 1 : row - 1;
  // The column is taken from the caret's present row and not remembered, so a short row shortens
  // it: in "abcd\nxy\nlonger" Up goes from 14 (column 6) to 7 (column 2), and then to 2.
  return std::min(rows[target].start + (caret_ - rows[row].start), LastPositionInRow(rows, target));
}

std::size_t TextField::LastPositionInRow(const std::vector<TextRow>& rows, std::size_t row) const {
  // The end of a row wrapped after a blank is the next row's start: the caret stops before the
  // blank to stay in the row.
  const TextRow& shown = rows[row];
  // A line break leaves its own character between two rows, so only a wrapped row ends exactly
  // where the next starts.
  const bool wrapped = row + 1 < rows.size() && rows[row + 1].start == shown.end;
  return wrapped && shown.end > shown.start && IsBlank(text_[shown.end - 1]) ? shown.end - 1 : shown.end;
}

std::u16string TextField::Selected() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextField::ReplaceSelection(std::u16string_view text) {
  const std::size_t start = SelectionStart();
  const std::size_t length = SelectionEnd() - start;
  std::vector<Edit>& edits = undo_.back().edits;
  Edit* last = edits.empty() ? nullptr : &edits.back();
  if (last && start >= last->position && start + length <= last->position + last->inserted.size()) {
    // Typing on within what the step inserted (the keyboard rewriting its inline word) stays one edit.
    last->inserted.replace(start - last->position, length, text);
  } else {
    edits.push_back({start, text_.substr(start, length), std::u16string(text)});
  }
  text_.replace(start, length, text);
  caret_ = anchor_ = start + text.size();
}

void TextField::BeforeEdit() {
  // Redo steps hold positions in the text as the undo left it, so any edit, even one joining an
  // open step, makes them useless.
  redo_.clear();
  if (stepOpen_) return;
  if (undo_.size() == kUndoSteps) undo_.pop_front();
  undo_.push_back({{}, {caret_, anchor_}, {}});
  stepOpen_ = true;
}

void TextField::Restore(bool undo) {
  // With the step left open, the next edit would join whichever step is then last, or call back()
  // on an empty list.
  CloseUndoStep();
  std::deque<UndoStep>& from = undo ? undo_ : redo_;
  if (from.empty()) return;
  UndoStep step = std::move(from.back());
  from.pop_back();
  // The selection now is where the opposite command comes back to.
  (undo ? step.after : step.before) = {caret_, anchor_};
  if (undo) {
    // Backwards, because each position counts on the edits before it. Backspacing older text "ab"
    // away records "b" removed at 1, then "a" at 0; "a" has to return first, as 1 lies past the
    // end of the empty text.
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
      text_.replace(edit->position, edit->inserted.size(), edit->removed);
  } else {
    for (const Edit& edit : step.edits) text_.replace(edit.position, edit.removed.size(), edit.inserted);
  }
  const Selection& selection = undo ? step.before : step.after;
  caret_ = selection.caret;
  anchor_ = selection.anchor;
  (undo ? redo_ : undo_).push_back(std::move(step));
}
