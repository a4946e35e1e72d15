/*
 * Passes a question to the current host and returns only an id that was offered; any other answer
 * becomes IDCANCEL, and so does an empty list, which never reaches the host.
 */
#include "platform/services/choice_dialog.h"

#include <algorithm>

#include "platform/services/host_services.h"
#include "platform/services/message_box.h"

int ShowChoiceDialog(HWND owner, std::u16string_view caption, std::u16string_view prompt,
                     std::span<const DialogChoice> choices) {
  if (choices.empty()) return IDCANCEL;
  const int answer = CurrentHostServices().ShowChoiceDialog(owner, caption, prompt, choices);
  const bool offered = std::any_of(choices.begin(), choices.end(),
                                   [answer](const DialogChoice& choice) { return choice.id == answer; });
  return offered ? answer : IDCANCEL;
}
