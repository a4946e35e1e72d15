#include "host/text_field.h"

#include <algorithm>

#include "platform/com/input_method.h"

namespace {

constexpr UINT kVirtualKeyA = 0x41;
constexpr UINT kVirtualKeyC = 0x43;
constexpr UINT kVirtualKeyV = 0x56;
constexpr UINT kVirtualKeyX = 0x58;

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n'; }

std::size_t LineStart(std::u16string_view text, std::size_t position) {
  const std::size_t newline = position == 0 ? std::u16string_view::npos : text.rfind(u'\n', position - 1);
  return newline == std::u16string_view::npos ? 0 : newline + 1;
}

std::size_t LineEnd(std::u16string_view text, std::size_t position) {
  const std::size_t newline = text.find(u'\n', position);
  return newline == std::u16string_view::npos ? text.size() : newline;
}

}  // namespace

void TextField::Insert(std::u16string_view text) {
  EraseSelection();
  text_.insert(caret_, text);
  caret_ += text.size();
  anchor_ = caret_;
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
      return MoveCaret(Previous(caret_, ctrl ? Step::Text : Step::Line), shift);
    case VK_END:
      return MoveCaret(Next(caret_, ctrl ? Step::Text : Step::Line), shift);
    case VK_UP:
    case VK_DOWN:
      return MoveCaret(VerticalNeighbour(virtualKey == VK_DOWN), shift);
    case VK_SHIFT:
      return;
    default:
      break;
  }
  if (ctrl) {
    switch (virtualKey) {
      case kVirtualKeyA:
        anchor_ = 0;
        caret_ = text_.size();
        return;
      case kVirtualKeyC:
        clipboard_ = text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
        return;
      case kVirtualKeyX:
        clipboard_ = text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
        return EraseSelection();
      case kVirtualKeyV:
        return Insert(clipboard_);
      default:
        return;  // undo, redo, save: the field keeps no history
    }
  }
  if ((keyState & KeyShiftNoCharacterFlag) == 0 && character >= 0x20 && character <= 0xFFFF &&
      character != 0x7F) {
    const char16_t unit = static_cast<char16_t>(character);
    Insert(std::u16string_view(&unit, 1));
  }
}

void TextField::MoveCaret(std::size_t position, bool extendSelection) {
  caret_ = position;
  if (!extendSelection) anchor_ = caret_;
}

void TextField::DeleteOrSelect(bool forward, Step step) {
  if (caret_ == anchor_) anchor_ = forward ? Next(caret_, step) : Previous(caret_, step);
  EraseSelection();
}

std::size_t TextField::Previous(std::size_t from, Step step) const {
  switch (step) {
    case Step::Character:
      return from == 0 ? 0 : from - 1;
    case Step::Word:
      while (from > 0 && IsBlank(text_[from - 1])) --from;
      while (from > 0 && !IsBlank(text_[from - 1])) --from;
      return from;
    case Step::Line:
      return LineStart(text_, from);
    case Step::Text:
      return 0;
  }
  return from;
}

std::size_t TextField::Next(std::size_t from, Step step) const {
  switch (step) {
    case Step::Character:
      return std::min(from + 1, text_.size());
    case Step::Word:
      while (from < text_.size() && !IsBlank(text_[from])) ++from;
      while (from < text_.size() && IsBlank(text_[from])) ++from;
      return from;
    case Step::Line:
      return LineEnd(text_, from);
    case Step::Text:
      return text_.size();
  }
  return from;
}

std::size_t TextField::VerticalNeighbour(bool down) const {
  const std::size_t start = LineStart(text_, caret_);
  const std::size_t column = caret_ - start;
  std::size_t target = 0;
  if (down) {
    const std::size_t end = LineEnd(text_, caret_);
    if (end == text_.size()) return text_.size();
    target = end + 1;
  } else {
    if (start == 0) return 0;
    target = LineStart(text_, start - 1);
  }
  return std::min(target + column, LineEnd(text_, target));
}

void TextField::EraseSelection() {
  const std::size_t start = SelectionStart();
  text_.erase(start, SelectionEnd() - start);
  caret_ = anchor_ = start;
}
