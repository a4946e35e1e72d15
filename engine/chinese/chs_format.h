#pragma once
// The fixed numbers of the two Chinese dictionary files, shared by the readers and the builder.

#include <cstddef>
#include <cstdint>

namespace chs {

// chs.img
inline constexpr std::size_t kHeaderSize = 6;
inline constexpr std::uint32_t kSystemRoot = 6;
inline constexpr std::size_t kSyllableRecordSize = 18;
inline constexpr std::size_t kMaxSyllableLetters = 8;
inline constexpr int kVagueSlots = 3;
inline constexpr std::size_t kLetterRangeTableSize = 26 * 4;
inline constexpr std::size_t kCharacterRecordSize = 14;
inline constexpr std::size_t kStrokeBytes = 8;
inline constexpr int kMaxReadings = 3;
inline constexpr char16_t kFirstCharacter = 0x4E00;
// The code-point table sits at this fixed distance from the character table, which bounds the
// character records to U+4E00..U+9F97.
inline constexpr std::size_t kCodePointTableOffset = 292436;
inline constexpr std::size_t kCodePointCount = 0x100;
inline constexpr std::uint16_t kMaxCharacterCount = (kCodePointTableOffset - 2) / kCharacterRecordSize;
inline constexpr std::uint16_t kSyllableCountMask = 0x7FFF;
inline constexpr std::uint16_t kSystemCodeMask = 0x07FF;
inline constexpr int kSystemDepthShift = 11;
inline constexpr std::uint8_t kLeafFlag = 0x80;   // top bit of node byte 3
inline constexpr std::uint8_t kListEnd = 0x80;    // a byte at or above it ends a word list
inline constexpr std::uint8_t kGroupMask = 0x7F;  // byte 3 of a node of depth 2 and more
inline constexpr int kMaxSystemDepth = 15;
inline constexpr std::size_t kMaxLeafEntries = 256;
inline constexpr std::size_t kMaxFirstGroup = 128;
inline constexpr std::size_t kMaxDeepChildren = 84;  // the table length of depth 2+ is one byte

// chs_user_dic.bin
inline constexpr std::uint32_t kUserRoot = 3;
inline constexpr std::uint32_t kUserHeaderSize = 20;
inline constexpr std::size_t kUserNodeSize = 17;
inline constexpr std::size_t kNewUserFileSize = 65536;
inline constexpr std::uint16_t kUserCodeMask = 0x03FF;
inline constexpr int kUserDepthShift = 10;
inline constexpr int kMaxWordLength = 35;

// Priority byte: level in bits 4..6, use count in bits 0..3.
inline constexpr int Level(std::uint8_t priority) { return (priority >> 4) & 7; }
inline constexpr int UseCount(std::uint8_t priority) { return priority & 15; }
inline constexpr std::uint8_t Priority(int level, int count) {
  return static_cast<std::uint8_t>(level << 4 | count);
}

}  // namespace chs
