#pragma once
// The keyboard description file of a surface folder, "surface.data", byte for byte (little-endian):
//   u32 L, the byte length of the name; L bytes of name (UTF-16LE, no terminator); the 6,472-byte
//   description block: u32 engine type, 42 key records of 44 bytes, u32 character-map count and
//   128 entries of 12 bytes, u32 key-output count and 128 entries of 24 bytes, u32 pop-up flag.
// Anything after the block is ignored. The engine reads it, the surface compiler writes it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/api/key_record.h"

inline constexpr std::size_t kKeyRecordBytes = 44;
inline constexpr std::size_t kCharMapEntryBytes = 12;
inline constexpr std::size_t kKeyOutputEntryBytes = 24;
inline constexpr std::size_t kLetterKeyRecords = 28;  // Full QWERTY letter keys 272..299
inline constexpr std::size_t kExtraKeyRecords = 14;   // the Vexa keys and the Phone Pad faces
inline constexpr std::size_t kKeyRecords = kLetterKeyRecords + kExtraKeyRecords;
inline constexpr std::size_t kMaxCharMapEntries = 128;
inline constexpr std::size_t kMaxKeyOutputEntries = 128;
inline constexpr std::size_t kMaxFurtherCharacters = 8;
inline constexpr std::size_t kDescriptionBlockBytes = 6472;
// A surface name is a display name of at most 260 units; a longer length field means a damaged file.
inline constexpr std::size_t kMaxNameBytes = 2 * 260;
inline constexpr std::size_t kMaxSurfaceFileBytes = 4 + kMaxNameBytes + kDescriptionBlockBytes;

struct CharMapEntry {
  char16_t from = 0;  // a display character
  char16_t to = 0;    // its dictionary character
  // Non-zero: `from` is a capital and `alt` its small letter; 0: `from` is small, `alt` its capital.
  std::uint32_t caseFlag = 0;
  char16_t alt = 0;
  bool operator==(const CharMapEntry&) const = default;
};

struct KeyOutputEntry {
  char16_t character = 0;  // a small letter, display coding
  // The further characters a key carrying `character` also stands for.
  std::vector<char16_t> further;
  bool operator==(const KeyOutputEntry&) const = default;
};

struct SurfaceDescription {
  std::uint32_t engineType = 0;
  std::array<KeyRecord, kKeyRecords> keys{};
  std::vector<CharMapEntry> charMap;       // at most kMaxCharMapEntries
  std::vector<KeyOutputEntry> keyOutputs;  // at most kMaxKeyOutputEntries
  std::uint32_t popupFlag = 0;
  bool operator==(const SurfaceDescription&) const = default;
};

struct SurfaceFile {
  std::u16string name;
  SurfaceDescription description;
  bool operator==(const SurfaceFile&) const = default;
};

// Nullopt, with the reason in `refusal` when given, for a file that does not add up: too short for
// its name and block, a name length odd or beyond kMaxNameBytes, a name holding a zero unit or a
// broken surrogate pair, a table count beyond its table or a key output's count beyond 0..8.
// Groups and positions beyond their ranges are kept: such keys are in no group.
std::optional<SurfaceFile> ParseSurfaceFile(std::span<const std::uint8_t> bytes,
                                            std::u16string* refusal = nullptr);

// The file's bytes; table slots beyond the counts and every padding byte are zero. Fails (nullopt)
// when a table or the name does not fit the format.
std::optional<std::vector<std::uint8_t>> SerializeSurfaceFile(const SurfaceFile& file);
