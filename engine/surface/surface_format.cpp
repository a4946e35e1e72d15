/*
 * Turns the bytes of a keyboard description file into a SurfaceFile and back, at offsets computed
 * once for both directions. Reading checks the name length first, then the total size, the name's
 * characters and the table counts, and only then copies the block's fields, because the field
 * reader itself checks no bounds. Writing checks that the name and tables fit, then fills a zeroed
 * buffer. Key records go through one shared list of fields, so both directions follow the same
 * layout.
 */
#include "engine/surface/surface_format.h"

#include <string_view>

namespace {

// The engine type takes the block's first 4 bytes, so the keys start at 4 and end at 4 + 42 * 44 =
// 1852. Each later table follows a 4-byte count: 1856 + 128 * 12 = 3392 and 3396 + 128 * 24 =
// 6468.
constexpr std::size_t kKeysOffset = 4;
constexpr std::size_t kCharMapCountOffset = kKeysOffset + kKeyRecords * kKeyRecordBytes;
constexpr std::size_t kCharMapOffset = kCharMapCountOffset + 4;
constexpr std::size_t kKeyOutputCountOffset = kCharMapOffset + kMaxCharMapEntries * kCharMapEntryBytes;
constexpr std::size_t kKeyOutputOffset = kKeyOutputCountOffset + 4;
constexpr std::size_t kPopupFlagOffset = kKeyOutputOffset + kMaxKeyOutputEntries * kKeyOutputEntryBytes;
// A changed record size or table length fails to compile here, where it would otherwise shift the
// later fields and misread existing files.
static_assert(kCharMapCountOffset == 1852 && kKeyOutputCountOffset == 3392 && kPopupFlagOffset == 6468);
static_assert(kPopupFlagOffset + 4 == kDescriptionBlockBytes);

// Little-endian fields of a span whose size the caller has checked.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint16_t U16(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  std::uint32_t U32(std::size_t offset) const {
    // The upper half is widened before the shift, as a 16-bit value would become a signed int and
    // 0x8000 shifted by 16 would not fit it.
    return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

class FieldWriter {
 public:
  explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}
  void U16(std::size_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<std::uint8_t>(value);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  void U32(std::size_t offset, std::uint32_t value) {
    U16(offset, static_cast<std::uint16_t>(value));
    U16(offset + 2, static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::span<std::uint8_t> bytes_;
};

// The key record's fields in file order, for reading and writing alike.
template <typename Record, typename Visit>
void ForEachKeyField(Record& record, Visit visit) {
  visit(0, record.reserved);
  for (std::size_t face = 0; face < 2; ++face) {
    visit(4 + 4 * face, record.characterFlag[face]);
    visit(12 + 4 * face, record.endsWordFlag[face]);
    visit(20 + 4 * face, record.addsSpaceFlag[face]);
    visit(28 + 2 * face, record.glyphIndex[face]);
    visit(32 + 2 * face, record.character[face]);
  }
  visit(36, record.group);
  visit(40, record.position);
}

KeyRecord ReadKeyRecord(const FieldReader& block, std::size_t offset) {
  KeyRecord record;
  ForEachKeyField(record, [&](std::size_t field, auto& value) {
    // The field's own size picks the read, since sizeof looks through the reference; a 4-byte read
    // of a character would reach into the next field.
    if constexpr (sizeof(value) == 2) {
      value = block.U16(offset + field);
    } else {
      value = block.U32(offset + field);
    }
  });
  return record;
}

void WriteKeyRecord(FieldWriter& block, std::size_t offset, const KeyRecord& record) {
  ForEachKeyField(record, [&](std::size_t field, const auto& value) {
    if constexpr (sizeof(value) == 2) {
      block.U16(offset + field, value);
    } else {
      block.U32(offset + field, value);
    }
  });
}

// Why a block whose counts do not fit their tables is refused; null for a block that adds up.
const char16_t* TableDamage(const FieldReader& block) {
  if (block.U32(kCharMapCountOffset) > kMaxCharMapEntries) return u"character-map count beyond its table";
  const std::uint32_t outputCount = block.U32(kKeyOutputCountOffset);
  // This limit must come before the loop, which would otherwise run past the block on a huge
  // count. Counts are unsigned, so 0xFFFFFFFF, a negative number when signed, is refused as well.
  if (outputCount > kMaxKeyOutputEntries) return u"key-output count beyond its table";
  for (std::size_t i = 0; i < outputCount; ++i) {
    if (block.U32(kKeyOutputOffset + i * kKeyOutputEntryBytes + 4) > kMaxFurtherCharacters) {
      return u"key-output entry with more characters than it holds";
    }
  }
  return nullptr;
}

// A display name holds no terminator and only whole UTF-16 characters.
bool IsDisplayName(std::u16string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i];
    // A low surrogate met here has no high one before it, since the ++i below skips the second
    // half of a whole pair.
    if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

// The block's counts have been checked against their tables.
SurfaceDescription ReadDescription(const FieldReader& block) {
  SurfaceDescription description;
  description.engineType = block.U32(0);
  for (std::size_t i = 0; i < kKeyRecords; ++i) {
    description.keys[i] = ReadKeyRecord(block, kKeysOffset + i * kKeyRecordBytes);
  }
  const std::size_t charMapCount = block.U32(kCharMapCountOffset);
  for (std::size_t i = 0; i < charMapCount; ++i) {
    const std::size_t entry = kCharMapOffset + i * kCharMapEntryBytes;
    description.charMap.push_back(
        {block.U16(entry), block.U16(entry + 2), block.U32(entry + 4), block.U16(entry + 8)});
  }
  const std::size_t outputCount = block.U32(kKeyOutputCountOffset);
  for (std::size_t i = 0; i < outputCount; ++i) {
    const std::size_t entry = kKeyOutputOffset + i * kKeyOutputEntryBytes;
    KeyOutputEntry output;
    output.character = block.U16(entry);
    const std::size_t further = block.U32(entry + 4);
    for (std::size_t k = 0; k < further; ++k) output.further.push_back(block.U16(entry + 8 + 2 * k));
    description.keyOutputs.push_back(std::move(output));
  }
  description.popupFlag = block.U32(kPopupFlagOffset);
  return description;
}

}  // namespace

std::optional<SurfaceFile> ParseSurfaceFile(std::span<const std::uint8_t> bytes, std::u16string* refusal) {
  const auto refuse = [refusal](const char16_t* why) {
    if (refusal != nullptr) *refusal = why;
    return std::nullopt;
  };
  if (bytes.size() < 4) return refuse(u"shorter than its name length");
  const std::uint32_t nameBytes = FieldReader(bytes).U32(0);
  // With the length at most 520, the 32-bit sum 4 + nameBytes below cannot wrap to a small number
  // and let a short file pass. An even length lets the name be read in whole units.
  if (nameBytes % 2 != 0 || nameBytes > kMaxNameBytes) return refuse(u"name length beyond the format");
  if (bytes.size() < 4 + nameBytes + kDescriptionBlockBytes)
    return refuse(u"shorter than its name and block");
  SurfaceFile file;
  const FieldReader name(bytes.subspan(4, nameBytes));
  for (std::size_t i = 0; i < nameBytes; i += 2) file.name.push_back(static_cast<char16_t>(name.U16(i)));
  if (!IsDisplayName(file.name)) return refuse(u"name is no display text");
  const FieldReader block(bytes.subspan(4 + nameBytes, kDescriptionBlockBytes));
  // ReadDescription loops up to the stored counts without checking them, so this must pass first.
  if (const char16_t* damage = TableDamage(block)) return refuse(damage);
  file.description = ReadDescription(block);
  return file;
}

std::optional<std::vector<std::uint8_t>> SerializeSurfaceFile(const SurfaceFile& file) {
  const SurfaceDescription& description = file.description;
  const std::size_t nameBytes = 2 * file.name.size();
  if (nameBytes > kMaxNameBytes || description.charMap.size() > kMaxCharMapEntries ||
      description.keyOutputs.size() > kMaxKeyOutputEntries) {
    return std::nullopt;
  }
  // An entry is 24 bytes, 8 of them before its characters, so a ninth character would land in the
  // next entry.
  for (const KeyOutputEntry& output : description.keyOutputs) {
    if (output.further.size() > kMaxFurtherCharacters) return std::nullopt;
  }
  // The zero fill supplies the padding and the unused table slots, which nothing below writes, so
  // equal files give equal bytes.
  std::vector<std::uint8_t> bytes(4 + nameBytes + kDescriptionBlockBytes, 0);
  FieldWriter header(bytes);
  header.U32(0, static_cast<std::uint32_t>(nameBytes));
  for (std::size_t i = 0; i < file.name.size(); ++i) header.U16(4 + 2 * i, file.name[i]);

  // The block starts right after the name, for "Ab" at byte 8. The span points into the vector,
  // which must not grow while the block is written.
  FieldWriter block(std::span<std::uint8_t>(bytes).subspan(4 + nameBytes));
  block.U32(0, description.engineType);
  for (std::size_t i = 0; i < kKeyRecords; ++i) {
    WriteKeyRecord(block, kKeysOffset + i * kKeyRecordBytes, description.keys[i]);
  }
  block.U32(kCharMapCountOffset, static_cast<std::uint32_t>(description.charMap.size()));
  for (std::size_t i = 0; i < description.charMap.size(); ++i) {
    const CharMapEntry& entry = description.charMap[i];
    const std::size_t offset = kCharMapOffset + i * kCharMapEntryBytes;
    block.U16(offset, entry.from);
    block.U16(offset + 2, entry.to);
    block.U32(offset + 4, entry.caseFlag);
    block.U16(offset + 8, entry.alt);
  }
  block.U32(kKeyOutputCountOffset, static_cast<std::uint32_t>(description.keyOutputs.size()));
  for (std::size_t i = 0; i < description.keyOutputs.size(); ++i) {
    const KeyOutputEntry& output = description.keyOutputs[i];
    const std::size_t offset = kKeyOutputOffset + i * kKeyOutputEntryBytes;
    block.U16(offset, output.character);
    block.U32(offset + 4, static_cast<std::uint32_t>(output.further.size()));
    for (std::size_t k = 0; k < output.further.size(); ++k) block.U16(offset + 8 + 2 * k, output.further[k]);
  }
  block.U32(kPopupFlagOffset, description.popupFlag);
  return bytes;
}
