#include "engine/surface/surface_format.h"

#include <gtest/gtest.h>

#include "engine/surface/surface_fixture.h"

namespace {
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr const char* kFixture =
    "name Ab\nengine 1\npopup 7\n"
    "key 272 face0=q face1=Q char=1,2 ends=3,4 space=5,6 glyph=0x1234,0x5678 group=9 pos=4 reserved=11\n"
    "key x13 face0=9\n"
    "map a to=0x61 upper=A\noutput e U+00E9 U+00E8\n";
constexpr std::size_t kBlock = 4 + 4;  // "Ab" is four bytes of name
}  // namespace

TEST(SurfaceFormat, FieldsSitAtTheirFileOffsets) {
  const std::vector<std::uint8_t> bytes = CompileSurface(kFixture);
  ASSERT_EQ(bytes.size(), 4 + 4 + kDescriptionBlockBytes);
  EXPECT_EQ(U32At(bytes, 0), 4u);
  EXPECT_EQ(bytes[4], 'A');
  EXPECT_EQ(bytes[6], 'b');
  EXPECT_EQ(U32At(bytes, kBlock), 1u);  // engine type
  const std::size_t key = kBlock + 4;
  const std::uint32_t expected[] = {11, 1, 2, 3, 4, 5, 6};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(U32At(bytes, key + 4 * i), expected[i]) << i;
  EXPECT_EQ(U32At(bytes, key + 28), 0x56781234u);                 // the two glyph indexes
  EXPECT_EQ(U32At(bytes, key + 32), 0x00510071u);                 // 'q', 'Q'
  EXPECT_EQ(U32At(bytes, key + 36), 9u);                          // group
  EXPECT_EQ(U32At(bytes, key + 40), 4u);                          // position
  EXPECT_EQ(bytes[kBlock + 4 + 41 * kKeyRecordBytes + 32], '9');  // the last further key
  EXPECT_EQ(U32At(bytes, kBlock + 1852), 1u);
  EXPECT_EQ(U32At(bytes, kBlock + 1856), 0x00610061u);  // from 'a', to 0x61
  EXPECT_EQ(U32At(bytes, kBlock + 1856 + 8), 'A');
  EXPECT_EQ(U32At(bytes, kBlock + 3392), 1u);
  EXPECT_EQ(U32At(bytes, kBlock + 3396), 'e');
  EXPECT_EQ(U32At(bytes, kBlock + 3396 + 4), 2u);
  EXPECT_EQ(U32At(bytes, kBlock + 3396 + 8), 0x00E800E9u);
  EXPECT_EQ(U32At(bytes, kBlock + 6468), 7u);

  const std::optional<SurfaceFile> file = ParseSurfaceFile(bytes);
  ASSERT_TRUE(file);
  EXPECT_EQ(SerializeSurfaceFile(*file), bytes);
}

TEST(SurfaceFormat, ShortOrDamagedFilesAreRefused) {
  const std::vector<std::uint8_t> bytes = CompileSurface(kFixture);
  const std::vector<std::uint8_t> oneShort(bytes.begin(), bytes.end() - 1);
  EXPECT_FALSE(ParseSurfaceFile(oneShort));
  EXPECT_FALSE(ParseSurfaceFile(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 3)));
  EXPECT_FALSE(ParseSurfaceFile({}));
  for (std::uint32_t nameLength : {3u, 6u, 0xFFFFFFFFu, static_cast<std::uint32_t>(kMaxNameBytes + 2)}) {
    std::vector<std::uint8_t> damaged = bytes;
    damaged.resize(bytes.size() + kMaxNameBytes + 8, 0);  // room enough for any sane name
    PutU32(damaged, 0, nameLength);
    std::u16string refusal;
    EXPECT_FALSE(ParseSurfaceFile(damaged, &refusal)) << nameLength;
    // A sane length that is wrong shifts the block, whose counts then fall beyond their tables.
    EXPECT_EQ(refusal,
              nameLength == 6u ? u"character-map count beyond its table" : u"name length beyond the format")
        << nameLength;
  }
  std::vector<std::uint8_t> trailing = bytes;
  trailing.push_back(0xAB);
  EXPECT_TRUE(ParseSurfaceFile(trailing));
}

TEST(SurfaceFormat, CountsBeyondTheirTablesAndBrokenNamesAreRefused) {
  const std::vector<std::uint8_t> bytes = CompileSurface(kFixture);
  struct Damage {
    std::size_t offset;
    std::uint32_t value;
    bool refused;
  };
  const Damage cases[] = {
      {kBlock + 1852, kMaxCharMapEntries, false},  // a full table
      {kBlock + 1852, kMaxCharMapEntries + 1, true},
      {kBlock + 1852, 0xFFFFFFFF, true},
      {kBlock + 3392, kMaxKeyOutputEntries, false},
      {kBlock + 3392, kMaxKeyOutputEntries + 1, true},
      {kBlock + 3396 + 4, kMaxFurtherCharacters, false},
      {kBlock + 3396 + 4, kMaxFurtherCharacters + 1, true},
      {kBlock + 3396 + 4, 0xFFFFFFFF, true},        // a negative count
      {kBlock + 3396 + 24 + 4, 0xFFFFFFFF, false},  // beyond the count: never read
      {kBlock, 3, false},                           // an engine number without an engine
      {kBlock + 4 + 36, 10, false},                 // a group beyond the groups: in no group
      {4, 0x00000041, true},                        // a zero unit in the name
      {4, 0x0062DC00, true},                        // a low surrogate alone
      {4, 0xD800D800, true},                        // a high surrogate without its pair
      {4, 0xDC00D83D, false},                       // a whole pair
  };
  for (const Damage& damage : cases) {
    std::vector<std::uint8_t> damaged = bytes;
    PutU32(damaged, damage.offset, damage.value);
    std::u16string refusal;
    EXPECT_EQ(!ParseSurfaceFile(damaged, &refusal), damage.refused) << damage.offset << " " << damage.value;
    EXPECT_EQ(refusal.empty(), !damage.refused) << damage.offset << " " << damage.value;
  }
}
