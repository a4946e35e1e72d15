/*
 * Writes the message to stderr as UTF-8, prefixed and ended with a newline.
 */
#include "ime/core/config/setting_trace.h"

#include <cstdio>
#include <string>

#include "platform/text/utf16.h"

void TraceSetting(std::u16string_view message) {
  std::fprintf(stderr, "skarlund: %s\n", Utf16ToUtf8(message).c_str());
}
