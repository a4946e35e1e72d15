// Loads the built Lorimbe.dll from the build's device tree as the input method does (LoadLibraryW),
// and asks it for the English surface the build compiled there.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/api/surface_provider.h"
#include "platform/files/files.h"
#include "platform/modules/modules.h"

namespace {
constexpr char16_t kSurfaces[] = u"\\Program Files\\Skarlund\\Surfaces";

class LorimbeModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW((std::u16string(kSurfaces) + u"\\Lorimbe.dll").c_str());
    ASSERT_NE(module_, nullptr) << GetLastError();
    // GetProcAddress returns an untyped function pointer, so the cast must name the exact
    // signature of the export.
    getProvider_ =
        reinterpret_cast<GetSurfaceProviderFunction>(GetProcAddress(module_, kGetSurfaceProviderExport));
    ASSERT_NE(getProvider_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when the handle may still be null.
    if (module_ != nullptr) FreeLibrary(module_);  // the unload work frees every provider
  }
  SurfaceProvider* Provider(const std::u16string& folder) {
    // Starts as a non-null dummy, so that a null result proves the export wrote the pointer. The
    // return value cannot show a refusal, since it is 0 with or without a provider.
    SurfaceProvider* provider = reinterpret_cast<SurfaceProvider*>(0x1);
    EXPECT_EQ(getProvider_(folder.c_str(), &provider), 0);
    return provider;
  }

  HMODULE module_ = nullptr;
  GetSurfaceProviderFunction getProvider_ = nullptr;
};
}  // namespace

TEST_F(LorimbeModuleTest, ExportsOnlyItsEntryPoint) {
  // These are mangled C++ names, the first being ProviderRegistry::Instance(). GetProcAddress
  // finds only exported symbols, so null shows that they stay hidden inside the module.
  EXPECT_EQ(GetProcAddress(module_, "_ZN16ProviderRegistry8InstanceEv"), nullptr);
  EXPECT_EQ(GetProcAddress(module_, "_ZN13CompactStringD1Ev"), nullptr);
}

TEST_F(LorimbeModuleTest, TheFolderScanFindsTheEnglishSurface) {
  // Every folder of the surfaces folder is offered, as the input method's scan does.
  std::vector<std::u16string> named;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((std::u16string(kSurfaces) + u"\\*").c_str(), &entry);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    SurfaceProvider* provider = Provider(std::u16string(kSurfaces) + u"\\" + entry.cFileName);
    // Load has to come before GetName, because the name is taken from the description and is empty
    // until one has been read.
    if (provider != nullptr && provider->Load() == 1) named.emplace_back(provider->GetName());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  // The match is on the description's name, English, not on the folder's name, which is english.
  EXPECT_NE(std::find(named.begin(), named.end(), u"English"), named.end());
}

TEST_F(LorimbeModuleTest, TheEnglishSurfaceAnswersTheKeyboardsQuestions) {
  SurfaceProvider* english = Provider(std::u16string(kSurfaces) + u"\\english");
  ASSERT_NE(english, nullptr);
  // Asking again for the same path gives the same provider, not a second one.
  EXPECT_EQ(Provider(std::u16string(kSurfaces) + u"\\english"), english);
  ASSERT_EQ(english->Load(), 1);
  EXPECT_EQ(std::u16string(english->GetName()), u"English");
  EXPECT_EQ(english->GetEngineType(), kEngineWestern);
  EXPECT_NE(english->GetPopupFlag(), 0u);
  LanguageEngine* engine = english->GetEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->IsWestern());
  EXPECT_EQ(engine->GetWordPriority(u"the", 0), 7);
  // Starts at -1, so that the 0 expected below can only have been written by the call; 0 is the
  // place of English in the list of language words.
  int language = -1;
  EXPECT_TRUE(english->GetLanguageId(&language));
  EXPECT_EQ(language, 0);

  // Case conversion covers ASCII and the accented letters.
  EXPECT_TRUE(english->IsCapital(u'Q'));
  EXPECT_EQ(english->ToLowerChar(u'Q'), u'q');
  EXPECT_EQ(english->ToUpperChar(u'\u00E9'), u'\u00C9');
  EXPECT_EQ(english->EncodeChar(u'\u0153'), u'\x9C');
  EXPECT_EQ(english->LowerCodedChar(u'\x8C'), u'\x9C');
  // A writable array, because LowerString changes the text in place. It returns true since at
  // least one capital was found.
  char16_t word[] = u"Caf\u00C9";
  EXPECT_TRUE(english->LowerString(word));
  EXPECT_EQ(std::u16string(word), u"caf\u00E9");

  std::vector<char16_t> letters;
  english->AppendKeyOutput(u'e', &letters);
  EXPECT_EQ(letters, (std::vector<char16_t>{u'\u00E8', u'\u00E9', u'\u00EA', u'\u00EB'}));

  // Full QWERTY letters with their Phone Pad groups 2..9.
  KeyRecord record;
  english->GetKeyRecord(272, &record);
  EXPECT_EQ(record.character[0], u'q');
  EXPECT_EQ(record.character[1], u'Q');
  EXPECT_NE(record.characterFlag[0], 0u);
  // One count for each group from 300 on. Group 300 has no keys, and the other eight add up to 26,
  // one for each letter.
  const int groupSizes[] = {0, 3, 3, 3, 3, 3, 4, 3, 4};
  for (int group = 0; group < 9; ++group) {
    EXPECT_EQ(english->GetGroupKeyCount(300 + group), groupSizes[group]) << 300 + group;
  }
  // Indexes count from 0, so 3 is the last of the four keys that group 306 was just found to have.
  english->GetGroupKeyRecord(306, 3, &record);
  EXPECT_EQ(record.character[0], u's');
  english->GetExtraKeyRecord(13, &record);
  EXPECT_EQ(record.character[0], u'9');
  // Unload frees the engine, so the engine pointer fetched above must not be used after this.
  english->Unload();
}

TEST_F(LorimbeModuleTest, AFolderThatIsNoSurfaceGivesNoProvider) {
  EXPECT_EQ(Provider(std::u16string(kSurfaces) + u"\\no such surface"), nullptr);
  EXPECT_EQ(Provider(std::u16string(kSurfaces)), nullptr);  // holds no description of its own
}
