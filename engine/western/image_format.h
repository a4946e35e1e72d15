#pragma once
// The byte layout of the Western dictionary image "<folder>.img": a prefix tree of 8-bit words
// whose root child table stands at offset 0. Child tables hold 4-byte entries sorted by key; an
// entry points 22 bits forward to its child table and/or word node; a word node carries the
// level, an optional tail (leaves only), forms, and the variant and continuation blocks.
// The builder in tools/dictbuild writes exactly these constants.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace image_format {

inline constexpr std::size_t kRootTableOffset = 0;
inline constexpr int kMaxTableCount = 127;  // the count byte is signed
inline constexpr std::size_t kTableHeaderSize = 1;
inline constexpr std::size_t kEntrySize = 4;
inline constexpr std::uint32_t kMaxTargetOffset = (1u << 22) - 1;

// Entry flags (byte 1); its upper six bits are bits 16..21 of the target offset.
inline constexpr std::uint8_t kEntryHasChildTable = 0x01;
inline constexpr std::uint8_t kEntryHasWordNode = 0x02;
inline constexpr int kEntryOffsetHighShift = 2;

// Word node: u16 value (level in bits 13..15), u8 node flags, then the strings and blocks.
inline constexpr std::size_t kWordNodeHeaderSize = 3;
inline constexpr int kLevelShift = 13;
inline constexpr std::uint16_t kLowValueMask = 0x1FFF;
inline constexpr int kMaxLevel = 7;
// Levels from outside (files, callers) are brought into the three bits a node holds.
constexpr int ClampLevel(long long level) {
  return static_cast<int>(std::clamp<long long>(level, 0, kMaxLevel));
}
inline constexpr std::uint8_t kNodeHasTail = 0x01;
inline constexpr int kFormCountShift = 1;
inline constexpr std::uint8_t kFormCountMask = 0x0F;
inline constexpr int kMaxForms = 15;
inline constexpr std::uint8_t kNodeHasVariants = 0x60;  // either bit; writers set 0x20
inline constexpr std::uint8_t kNodeVariantsWritten = 0x20;
inline constexpr std::uint8_t kNodeHasContinuations = 0x80;

// Variant and continuation blocks: u16 length (counting itself), then {u8 tag, NUL-terminated text}.
inline constexpr std::size_t kBlockHeaderSize = 2;
inline constexpr std::size_t kMaxBlockSize = 0xFFFF;

// Bytes with a meaning of their own that no word may contain.
inline constexpr char kTerminator = '\0';
inline constexpr char kWildcard = '\x01';  // a continuation word that matches any word
inline constexpr char kWordSeparator = ' ';

// Makers and letter buffers downstream hold at most this many letters (plus a terminator).
inline constexpr std::size_t kMaxWordLength = 35;

}  // namespace image_format
