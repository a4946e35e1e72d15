// Typing, commit, word input and undo: for now keys and words are dropped and no candidate list
// is shown, so the keyboard draws and switches but types nothing.

#include "ime/core/controller/keyboard_controller.h"

void KeyboardController::Refresh() {}

void KeyboardController::ReplaceFirstLetterKey(KeyObject* /*key*/) {}

void KeyboardController::OnKey(KeyObject* /*key*/, int /*reserved*/, int /*strokeFilterKey*/) {}

void KeyboardController::InputText(std::u16string_view /*word*/, int /*consumed*/, int /*noLearn*/,
                                   int /*listFlag*/, std::u16string /*reading*/, int /*spaced*/) {}

void KeyboardController::InputWord(std::u16string_view /*word*/, int /*consumed*/, int /*noLearn*/,
                                   int /*listFlag*/, std::u16string /*reading*/, int /*fixReading*/,
                                   int /*spaced*/) {}

int KeyboardController::ShowCandidateList(int /*reserved*/, int /*firstPage*/, int /*forward*/,
                                          int /*keepOnce*/) {
  return 0;
}

void KeyboardController::Undo() {}

void KeyboardController::ClearUndo() {}

void KeyboardController::UpdateMoreButton() {}

void KeyboardController::OnListDismissed(const std::vector<ListItem>& /*items*/) {}

void KeyboardController::OnItemChosen(const ListItem& /*item*/, const std::vector<ListItem>& /*items*/) {}
