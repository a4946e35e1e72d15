#pragma once
// Value types and data as the registry command reads and prints them: REG_SZ as text (UTF-8 on
// the terminal, UTF-16 in the registry, stored without a terminator), REG_DWORD as a number,
// REG_BINARY and any other type as hexadecimal bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

// "REG_SZ", "REG_BINARY", "REG_DWORD" (any case).
std::optional<DWORD> ParseRegType(std::string_view name);
// The type's name; "REG_TYPE_<n>" for one the command does not know.
std::string RegTypeName(DWORD type);

// The bytes to store for a typed text; nullopt when the text does not fit the type: REG_DWORD
// takes a decimal or 0x-hexadecimal number of 32 bits (a negative one as its two's complement),
// REG_BINARY an even number of hexadecimal digits.
std::optional<std::vector<BYTE>> ParseRegData(DWORD type, std::string_view text);
// The data as a person reads it: the text up to its terminator, "0x..." for a 4-byte REG_DWORD,
// else the bytes in hexadecimal.
std::string FormatRegData(DWORD type, const std::vector<BYTE>& data);
