#pragma once
// UTF-16 text, the device's wide strings: conversions at the edges (files, host, terminal) and the
// few C-runtime style helpers the product code needs on 16-bit units.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Malformed input becomes U+FFFD; conversion never reads outside the given view.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Length of a terminated wide string, reading at most maxUnits units.
std::size_t WideLength(const char16_t* text, std::size_t maxUnits);

// Copies at most capacity-1 units of source and terminates; returns the units copied.
std::size_t WideCopyBounded(char16_t* destination, std::size_t capacity, std::u16string_view source);

// Simple case mapping for the scripts the keyboard types (Latin, Greek, Cyrillic).
char16_t WideToLower(char16_t unit);
char16_t WideToUpper(char16_t unit);
bool WideEqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

// "%d" of a 32-bit integer.
std::u16string WideFromInt(long long value);

// Parses like _wtol: leading blanks, an optional sign, then decimal digits up to the first other
// unit. No digits gives 0. Values beyond 32 bits saturate.
long WideToLong(std::u16string_view text);

// Strict decimal parse of the whole text (digits only, no sign or blanks), bounded by maxValue.
std::optional<unsigned long> ParseUnsignedDecimal(std::u16string_view text, unsigned long maxValue);
