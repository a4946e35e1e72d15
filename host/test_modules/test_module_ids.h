#pragma once
// What the host's test modules share: the test input method's class id and a log of the calls
// the installer makes, so a test sees their order.

#include <string>

#include "platform/com/guid.h"
#include "platform/files/files.h"
#include "platform/text/utf16.h"

inline constexpr CLSID kTestInputMethodClsid{
    0x6D3B8E21, 0x4C7A, 0x4E19, {0x9B, 0x52, 0x1F, 0xA0, 0x3C, 0x8D, 0x77, 0xE4}};
inline constexpr char16_t kTestInputMethodName[] = u"Test Keyboard";
inline constexpr char16_t kTestSetupLog[] = u"\\Windows\\setup.log";

// Appends one line to the device's setup log.
inline void AppendToSetupLog(const std::u16string& line) {
  if (std::FILE* log = _wfopen(kTestSetupLog, u"ab")) {
    const std::string text = Utf16ToUtf8(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), log);
    std::fclose(log);
  }
}

inline std::u16string TestClassKeyPath() { return u"CLSID\\" + FormatGuid(kTestInputMethodClsid); }
