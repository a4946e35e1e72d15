#include "engine/core/overlong_words.h"

#include <string>

#include "engine/api/word_limits.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

bool RefuseOverlongWord(const char16_t* word) {
  if (!word || WideLength(word, kMaxWordUnits + 1) <= kMaxWordUnits) return false;
  const std::u16string trace = u"user word " + std::u16string(word, kMaxWordUnits) +
                               u"... not stored: longer than " + WideFromInt(kMaxWordUnits) + u" letters";
  OutputDebugStringW(trace.c_str());
  return true;
}
