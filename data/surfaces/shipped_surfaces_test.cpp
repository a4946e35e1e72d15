// The surfaces the build lays into the device tree, read through the provider as the input method
// reads them: each names its language, and its character map carries every letter of its keys to
// an 8-bit dictionary letter and back, in both cases.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/surface/surface_folder_provider.h"
#include "engine/surface/surface_format.h"
#include "platform/paths/device_path.h"

namespace {

struct ShippedSurface {
  const char* folder;
  int languageId;
};

constexpr ShippedSurface kShipped[] = {{"english", 0}, {"french", 2},  {"german", 3},  {"italian", 4},
                                       {"dutch", 5},   {"russian", 6}, {"spanish", 7}, {"swedish", 8}};

class ShippedSurfaceTest : public ::testing::TestWithParam<ShippedSurface> {
 protected:
  void SetUp() override { SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT); }

  static std::u16string Folder() {
    const std::string folder = GetParam().folder;
    return u"\\Program Files\\Skarlund\\Surfaces\\" + std::u16string(folder.begin(), folder.end());
  }

  static SurfaceFile ReadSurfaceFile() {
    std::ifstream in(std::string(SKARLUND_BUILD_DEVICE_ROOT "/Program Files/Skarlund/Surfaces/") +
                         GetParam().folder + "/surface.data",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::optional<SurfaceFile> file = ParseSurfaceFile(bytes);
    EXPECT_TRUE(file) << GetParam().folder;
    return file.value_or(SurfaceFile());
  }

  // The engine is not under test: the provider reads the description without one.
  SurfaceFolderProvider provider_{Folder(), [](std::uint32_t, const std::u16string&, SurfaceProvider&) {
                                    return std::unique_ptr<LanguageEngine>();
                                  }};
};

TEST_P(ShippedSurfaceTest, LoadsAsAWesternSurfaceOfItsLanguage) {
  ASSERT_EQ(provider_.Load(), 1);
  EXPECT_EQ(provider_.GetEngineType(), kEngineWestern);
  int language = -1;
  EXPECT_TRUE(provider_.GetLanguageId(&language));
  EXPECT_EQ(language, GetParam().languageId);
}

TEST_P(ShippedSurfaceTest, EveryLetterGoesToItsOwnDictionaryLetterAndBack) {
  ASSERT_EQ(provider_.Load(), 1);
  const SurfaceFile file = ReadSurfaceFile();
  std::set<char16_t> mapped;
  std::set<char16_t> codes;
  for (const CharMapEntry& entry : file.description.charMap) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(entry.from));
    mapped.insert(entry.from);
    const char16_t code = provider_.EncodeChar(entry.from);
    EXPECT_GT(code, 0);
    EXPECT_LE(code, 0xFF) << "the dictionary holds 8-bit letters";
    EXPECT_TRUE(codes.insert(code).second) << "two letters share one dictionary letter";
    EXPECT_EQ(provider_.DecodeChar(code), entry.from);
    if (entry.caseFlag != 0) {
      EXPECT_TRUE(provider_.IsCapital(entry.from));
      EXPECT_EQ(provider_.ToUpperChar(provider_.ToLowerChar(entry.from)), entry.from);
      EXPECT_EQ(provider_.UpperCodedChar(provider_.LowerCodedChar(code)), code);
    } else {
      EXPECT_EQ(provider_.ToLowerChar(provider_.ToUpperChar(entry.from)), entry.from);
    }
  }
  // The letters the keys type, and the further letters they stand for, are all in the map; the
  // apostrophe, which composes within a word, is its own dictionary letter.
  for (int code = 272; code < 300; ++code) {
    KeyRecord record;
    provider_.GetKeyRecord(code, &record);
    for (int face = 0; face < 2; ++face) {
      if (record.characterFlag[face] == 0) continue;
      const char16_t letter = record.character[face];
      std::vector<char16_t> letters{letter};
      provider_.AppendKeyOutput(provider_.ToLowerChar(letter), &letters);
      for (const char16_t c : letters) {
        if (c == u'\'')
          EXPECT_EQ(provider_.EncodeChar(c), c);
        else
          EXPECT_TRUE(mapped.contains(c)) << "key " << code << " U+" << std::hex << +c;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ShippedSurfaceTest, testing::ValuesIn(kShipped),
                         [](const testing::TestParamInfo<ShippedSurface>& info) {
                           return info.param.folder;
                         });

}  // namespace
