#pragma once
// A modal question with a few choices, shown by the host (platform/services/host_services.h):
// a caption, a prompt, and one button or radio button a choice, each with an optional line under
// it. It stands for the device's small dialogs that end when one option is picked, such as the
// setup's question about the screen's resolution.

#include <span>
#include <string_view>

#include "platform/base/win_types.h"

struct DialogChoice {
  int id;  // what the dialog returns when this one is picked; never IDCANCEL (2)
  std::u16string_view label;
  std::u16string_view detail;  // may be empty
};

// The id of the choice picked, or IDCANCEL when the person closed the dialog without picking one
// (also for no choices, or an answer that is none of them).
int ShowChoiceDialog(HWND owner, std::u16string_view caption, std::u16string_view prompt,
                     std::span<const DialogChoice> choices);
