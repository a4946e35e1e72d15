#pragma once
// The byte forms of registry data: strings as little-endian UTF-16 units, integers as 4
// little-endian bytes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

// The text's units, without a terminator.
std::vector<BYTE> RegistryBytesOfText(std::u16string_view text);
// Whole units up to the first zero unit or the end of the data (an odd last byte is no unit),
// at most maxUnits.
std::u16string RegistryTextOfBytes(const BYTE* data, std::size_t size,
                                   std::size_t maxUnits = std::numeric_limits<std::size_t>::max());

std::vector<BYTE> RegistryBytesOfDword(std::uint32_t value);
// The integer in the first 4 bytes of data, which must hold them.
std::uint32_t RegistryDwordOfBytes(const BYTE* data);
