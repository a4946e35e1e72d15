/*
 * Gives each thread its own copy of the host's clipboard text between open and close. The data
 * handle is the address of that copy's characters, which is how its size is found again.
 */
#include "platform/services/clipboard.h"

#include <optional>
#include <string>

#include "platform/services/host_services.h"

namespace {

// Open from OpenClipboard to CloseClipboard, holding the text taken when it was opened.
struct OpenState {
  bool open = false;
  std::optional<std::u16string> text;
};

thread_local OpenState clipboard;

}  // namespace

BOOL OpenClipboard(HWND /*owner*/) {
  if (clipboard.open) return FALSE;
  clipboard.open = true;
  clipboard.text = CurrentHostServices().ClipboardText();
  return TRUE;
}

HANDLE GetClipboardData(UINT format) {
  if (!clipboard.open || format != CF_UNICODETEXT || !clipboard.text) return nullptr;
  return clipboard.text->data();
}

std::size_t GlobalSize(HANDLE data) {
  if (!clipboard.open || !clipboard.text || data != clipboard.text->data()) return 0;
  // Uses the stored length, so a zero inside the text does not cut it: four units give (4 + 1) * 2
  // = 10 bytes.
  return (clipboard.text->size() + 1) * sizeof(char16_t);
}

BOOL CloseClipboard() {
  if (!clipboard.open) return FALSE;
  clipboard = {};
  return TRUE;
}
