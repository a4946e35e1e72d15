#pragma once
// The registry functions of the input method's settings: its class key is opened for each single
// read or write and closed right after; every write is flushed before the key is closed. A missing
// key or value is never an error: readers report absence, writers fail without a word.

#include <span>
#include <string>

#include "platform/base/win_types.h"

inline constexpr char16_t kClassKeyPath[] = u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";

// The value name of a numbered setting ("%d" of its id).
std::u16string SettingName(int id);

// True when the value exists and fits 522 bytes, whatever its type; false for a null or empty name.
bool ClassKeyValueExists(LPCWSTR valueName);

// The integer setting: 4 bytes of type REG_BINARY (or REG_DWORD). Any other value, or none,
// throws std::runtime_error("setting not found.").
int ReadSettingDword(int id);
// The integer setting when it exists and can be read, else fallback. A value that exists but has
// the wrong size or type is traced and counts as absent; nothing throws.
int ReadSettingDwordOr(int id, int fallback);

// The string value's text, as ReadClassKeyString reads it; throws std::runtime_error("setting
// not found.") when it cannot be read.
std::u16string ReadSettingString(LPCWSTR valueName);
// Reads a value of at most 522 bytes as text: whole UTF-16 units up to the first zero unit, at
// most 260 and never more than out can hold with its terminator. On success out is zero-filled
// first and always terminated; on failure (null or empty name, no such value) out is untouched.
bool ReadClassKeyString(LPCWSTR valueName, std::span<char16_t> out);

// Writes the text's first 260 units as REG_SZ without a terminator (readers need none). False for
// a null or empty name, a null text, or when the key cannot be opened or written.
bool WriteClassKeyString(LPCWSTR valueName, LPCWSTR text);

// Writes the 4 bytes of value as the REG_BINARY integer setting; the registry's result code.
LONG WriteSettingDword(int id, int value);
