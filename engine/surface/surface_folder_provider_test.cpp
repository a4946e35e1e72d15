/*
 * Runs SurfaceFolderProvider on description files that are compiled from short texts and written
 * under a test device root. The tests build a provider whose engine factory can be made to fail
 * once, then call Load before asking for names, keys or character conversions. The factory writes
 * into counters of the fixture, so a test can tell how many engines were made, how many still live
 * and which type was asked for last.
 */
#include "engine/surface/surface_folder_provider.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/api/testing/null_language_engine.h"
#include "engine/surface/surface_fixture.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/device_root_test.h"

namespace {

// An engine that only counts how many of its kind are alive.
class CountedEngine final : public NullLanguageEngine {
 public:
  // The count belongs to the caller and must outlive the engine, since the destructor writes to it
  // once more.
  explicit CountedEngine(int* alive) : alive_(alive) { ++*alive_; }
  ~CountedEngine() override { --*alive_; }

 private:
  int* alive_;
};

constexpr const char* kWestern =
    "name Swiss German\nengine 0\npopup 1\n"
    "key 272 face0=a face1=A char=1 group=2 pos=1\n"
    "key 273 face0=b face1=B char=1 group=2 pos=2\n"
    "key 274 face0=c face1=C char=1 group=2 pos=4\n"
    "key 275 face0=d face1=D char=1 group=3 pos=1\n"
    "key 276 face0=e face1=E char=1 group=3 pos=1\n"  // replaces d at group 3, position 1
    "key 277 face0=f group=10 pos=1\n"                // no such group
    "key 278 face0=g group=4 pos=5\n"                 // no such position
    "key x0 face0=1\n"
    "pair a A\npair e E\npair U+00E9 U+00C9\n"
    "map a to=0x7A upper=X\n"  // a second entry for 'a': the first one holds
    "pair U+0153 U+0152 to=0x9C,0x8C\n"
    "map U+0001 to=0 upper=U+0001\n"  // a character whose dictionary code ends a text
    "output e U+00E9 U+00E8\noutput e U+00EA\n";

class SurfaceFolderProviderTest : public DeviceRootTest {
 protected:
  void WriteSurface(const std::string& relative, std::string_view text) {
    WriteHostFile(relative, AsString(CompileSurface(text)));
  }
  // The factory captures this fixture, so a provider must not live longer than the test that made
  // it. A call counts as created even when it throws, because the counter rises before the
  // failure.
  SurfaceFolderProvider MakeProvider(const std::u16string& folder) {
    return SurfaceFolderProvider(folder, [this](std::uint32_t type, const std::u16string&, SurfaceProvider&) {
      ++created_;
      lastType_ = type;
      if (failNext_) {
        // Clearing the flag before the throw makes just one attempt fail, so the next one can
        // succeed.
        failNext_ = false;
        throw std::runtime_error("dictionary missing");
      }
      return std::make_unique<CountedEngine>(&alive_);
    });
  }
  int alive_ = 0;
  int created_ = 0;
  std::uint32_t lastType_ = 99;
  bool failNext_ = false;
};

}  // namespace

TEST_F(SurfaceFolderProviderTest, LoadReadsTheDescriptionAndMakesTheEngine) {
  WriteSurface("Surfaces/german/surface.data", kWestern);
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\german");
  EXPECT_EQ(provider.GetEngine(), nullptr);  // nothing read yet: no engine from an unread description
  EXPECT_EQ(created_, 0);
  ASSERT_EQ(provider.Load(), 1);
  EXPECT_TRUE(provider.IsLoaded());
  EXPECT_EQ(std::u16string(provider.GetName()), u"Swiss German");
  EXPECT_EQ(provider.GetPopupFlag(), 1u);
  EXPECT_EQ(provider.GetEngineType(), 0u);
  EXPECT_EQ(alive_, 1);
  // Asking twice gives the same pointer, so GetEngine keeps its engine and does not make one per
  // call.
  LanguageEngine* first = provider.GetEngine();
  EXPECT_EQ(provider.GetEngine(), first);

  ASSERT_EQ(provider.Load(), 1);  // a reload deletes the engine and makes a new one
  EXPECT_EQ(created_, 2);
  EXPECT_EQ(alive_, 1);
  provider.Unload();
  EXPECT_EQ(alive_, 0);
  EXPECT_FALSE(provider.IsLoaded());
  EXPECT_EQ(provider.EncodeChar(u'a'), u'a');  // the maps went with the unload
}

// The folder holds no surface.data, so the provider must fall back to the file named after the
// folder's last part, here \Surfaces\English\English.data.
TEST_F(SurfaceFolderProviderTest, AFolderNamedFileServesWhenThereIsNoSurfaceData) {
  WriteSurface("Surfaces/English/English.data", "name English\n");
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\English");
  ASSERT_EQ(provider.Load(), 1);
  EXPECT_EQ(std::u16string(provider.GetName()), u"English");
}

TEST_F(SurfaceFolderProviderTest, AFailedReloadLeavesTheProviderUnloadedWithItsEarlierDescription) {
  WriteSurface("Surfaces/german/surface.data", kWestern);
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\german");
  ASSERT_EQ(provider.Load(), 1);
  const std::vector<std::uint8_t> bytes = CompileSurface("name Broken\nengine 1\n");
  // The whole file is 4 + 12 + 6472 = 6488 bytes, so sizes 0, 3, 3244 and 6487 all fall short, the
  // first two even of the name length field. A failed load must drop the old engine yet keep the
  // old name and type.
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    WriteHostFile("Surfaces/german/surface.data", AsString(bytes).substr(0, size));
    EXPECT_EQ(provider.Load(), 0) << size;
    EXPECT_FALSE(provider.IsLoaded());
    EXPECT_EQ(alive_, 0);
    EXPECT_EQ(std::u16string(provider.GetName()), u"Swiss German");
    EXPECT_EQ(provider.GetEngineType(), 0u);
  }
  std::string hugeName = AsString(bytes);
  hugeName[0] = hugeName[1] = hugeName[2] = hugeName[3] = '\xFF';
  WriteHostFile("Surfaces/german/surface.data", hugeName);
  EXPECT_EQ(provider.Load(), 0);
  EXPECT_EQ(MakeProvider(u"\\Surfaces\\missing").Load(), 0);
}

TEST_F(SurfaceFolderProviderTest, ADescriptionThatDoesNotAddUpIsRefusedWithOneTraceAndLeavesTheOthers) {
  RecordingHostServices host;
  std::string damaged = AsString(CompileSurface("name English\nengine 0\nmap a to=0x61 upper=A\n"));
  // The count's low byte sits after the 4-byte name length, the 14 bytes of "English" and 1852
  // bytes of block, at offset 1870. Its upper bytes stay zero, so 0x81 alone reads as 129.
  damaged[4 + 14 + 1852] = '\x81';  // 129 character-map entries in a table of 128
  WriteHostFile("Surfaces/english/surface.data", damaged);
  WriteSurface("Surfaces/chinese/surface.data", "name Chinese\nengine 1\n");
  WriteSurface("Surfaces/blank/surface.data", "name Blank\nengine 3\n");
  SurfaceFolderProvider english = MakeProvider(u"\\Surfaces\\english");
  SurfaceFolderProvider chinese = MakeProvider(u"\\Surfaces\\chinese");
  SurfaceFolderProvider blank = MakeProvider(u"\\Surfaces\\blank");
  // Two rounds show that the refused file is traced once and not at each attempt, and that
  // reloading the other two leaves one engine alive for each.
  for (int window = 0; window < 2; ++window) {  // the keyboard loads its surfaces at every window
    EXPECT_EQ(english.Load(), 0);
    EXPECT_FALSE(english.IsLoaded());
    EXPECT_EQ(chinese.Load(), 1);
    EXPECT_EQ(blank.Load(), 1);
  }
  EXPECT_EQ(lastType_, 3u);
  EXPECT_EQ(alive_, 2);
  EXPECT_EQ(host.DebugOutput(), (std::vector<std::u16string>{
                                    u"surface description refused, character-map count beyond its table: "
                                    u"\\Surfaces\\english\\surface.data"}));
}

TEST_F(SurfaceFolderProviderTest, AnEngineThatCannotOpenIsTriedAgainLater) {
  WriteSurface("Surfaces/german/surface.data", kWestern);
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\german");
  // A throw from the factory does not fail the load: the description stays usable, and GetEngine
  // calls the factory again while there is no engine.
  failNext_ = true;
  ASSERT_EQ(provider.Load(), 1);  // loaded without an engine
  EXPECT_TRUE(provider.IsLoaded());
  EXPECT_EQ(alive_, 0);
  EXPECT_NE(provider.GetEngine(), nullptr);
  EXPECT_EQ(lastType_, 0u);
}

TEST_F(SurfaceFolderProviderTest, CharacterMapsKeepTheFirstEntryOfACharacter) {
  WriteSurface("Surfaces/german/surface.data", kWestern);
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\german");
  ASSERT_EQ(provider.Load(), 1);
  EXPECT_TRUE(provider.IsCapital(u'A'));
  EXPECT_FALSE(provider.IsCapital(u'a'));
  EXPECT_FALSE(provider.IsCapital(u'Z'));  // not in the map
  // The first entry of 'a' gives 'A' here; the second would give 'X', and would encode to 'z'.
  EXPECT_EQ(provider.ToUpperChar(u'a'), u'A');
  EXPECT_EQ(provider.ToLowerChar(u'\u00C9'), u'\u00E9');
  EXPECT_EQ(provider.EncodeChar(u'a'), u'a');
  EXPECT_EQ(provider.EncodeChar(u'\u0153'), u'\x9C');
  EXPECT_EQ(provider.DecodeChar(u'\x9C'), u'\u0153');
  EXPECT_EQ(provider.DecodeChar(u'z'), u'a');  // the second entry of 'a' still decodes its own code
  EXPECT_EQ(provider.UpperCodedChar(u'\x9C'), u'\x8C');
  EXPECT_EQ(provider.LowerCodedChar(u'\x8C'), u'\x9C');

  // The result tells whether a character changed: the word has two capitals to lower, so the first
  // call returns true and the second, on text already small, false.
  char16_t word[] = u"E\u00C9a";
  EXPECT_TRUE(provider.LowerString(word));
  EXPECT_EQ(std::u16string(word), u"e\u00E9a");
  EXPECT_FALSE(provider.LowerString(word));
  provider.UpperString(word);
  EXPECT_EQ(std::u16string(word), u"E\u00C9A");
  // The last U+0153 stays as it was because the zero written for U+0001 stops the conversion
  // there.
  char16_t coded[] = u"\u0153\u0001\u0153";
  provider.EncodeString(coded);  // the unit that maps to 0 ends the text
  EXPECT_EQ(coded[0], u'\x9C');
  EXPECT_EQ(coded[1], 0);
  EXPECT_EQ(coded[2], u'\u0153');
  provider.DecodeString(nullptr);

  std::u16string longWord(40, u'A');
  provider.LowerString(longWord.data());  // at most 35 units
  EXPECT_EQ(longWord, std::u16string(35, u'a') + std::u16string(5, u'A'));
}

TEST_F(SurfaceFolderProviderTest, KeyOutputsComeFromTheFirstEntryOfACharacter) {
  WriteSurface("Surfaces/german/surface.data", kWestern);
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\german");
  ASSERT_EQ(provider.Load(), 1);
  // The vector starts with a letter to show that outputs are appended after what it holds. The
  // second entry of 'e', with U+00EA, is not used, and 'q' has no entry and adds nothing.
  std::vector<char16_t> letters{u'e'};
  provider.AppendKeyOutput(u'e', &letters);
  provider.AppendKeyOutput(u'q', &letters);
  EXPECT_EQ(letters, (std::vector<char16_t>{u'e', u'\u00E9', u'\u00E8'}));
}

TEST_F(SurfaceFolderProviderTest, ASurfaceOfAnotherEngineConvertsNothing) {
  // The later engine line replaces engine 0, so the tables are those of the other tests and only
  // the type differs. With type 1 the lookups below give back their input, even for characters the
  // tables contain.
  WriteSurface("Surfaces/chinese/surface.data", std::string(kWestern) + "engine 1\n");
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\chinese");
  ASSERT_EQ(provider.Load(), 1);
  EXPECT_EQ(lastType_, 1u);
  EXPECT_FALSE(provider.IsCapital(u'A'));
  EXPECT_EQ(provider.EncodeChar(u'\u0153'), u'\u0153');
  EXPECT_EQ(provider.ToLowerChar(u'A'), u'A');
  std::vector<char16_t> letters;
  provider.AppendKeyOutput(u'e', &letters);
  EXPECT_TRUE(letters.empty());
  char16_t word[] = u"AB";
  EXPECT_FALSE(provider.LowerString(word));
  EXPECT_EQ(std::u16string(word), u"AB");
}

TEST_F(SurfaceFolderProviderTest, KeyRecordsAndPhonePadGroups) {
  WriteSurface("Surfaces/german/surface.data", kWestern);
  SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\german");
  ASSERT_EQ(provider.Load(), 1);
  KeyRecord record;
  provider.GetKeyRecord(273, &record);
  EXPECT_EQ(record.character[1], u'B');
  provider.GetExtraKeyRecord(0, &record);
  EXPECT_EQ(record.character[0], u'1');
  for (int code : {271, 300, 256}) {
    // The group is set to 77 first, so an empty record afterwards proves that a code out of range
    // clears the output and does not merely leave it alone.
    record.group = 77;
    provider.GetKeyRecord(code, &record);
    EXPECT_EQ(record, KeyRecord{}) << code;
  }
  for (int index : {-1, 14}) {
    record.group = 77;
    provider.GetExtraKeyRecord(index, &record);
    EXPECT_EQ(record, KeyRecord{}) << index;
  }

  struct Case {
    int code;
    int count;
  };
  // A group's code is 299 plus its number: 301 is group 2, whose count stops at the gap in
  // position 3, and 302 is group 3, where keys d and e share one position and count once. Code 303
  // has only the key with position 5, and 309 would be group 10, so both give 0.
  const Case cases[] = {{300, 0}, {301, 2}, {302, 1}, {303, 0}, {308, 0}, {299, 0}, {309, 0}};
  for (const Case& c : cases) EXPECT_EQ(provider.GetGroupKeyCount(c.code), c.count) << c.code;
  provider.GetGroupKeyRecord(301, 1, &record);
  EXPECT_EQ(record.character[0], u'b');
  provider.GetGroupKeyRecord(302, 0, &record);
  EXPECT_EQ(record.character[0], u'e');         // the later record of a position replaces the earlier
  provider.GetGroupKeyRecord(301, 2, &record);  // position 3 is empty (position 4 is not counted)
  EXPECT_EQ(record, KeyRecord{});
}

TEST_F(SurfaceFolderProviderTest, TheLanguageNumberComesFromTheFirstLanguageWordInTheName) {
  struct Case {
    const char* name;
    bool found;
    int id;
  };
  // "German and English" gives 0, the number that "English" alone gives, although German stands
  // earlier in the name. Letter case matters: "english" is not found, and 4 is then handed back
  // with false.
  const Case cases[] = {
      {"English", true, 0},
      {"Swiss German", true, 3},
      {"German and English", true, 0},
      {"\xE4\xB8\xAD\xE6\x96\x87 pinyin", true, 1},
      {"Swedish", true, 8},
      {"Latin", false, 4},
      {"english", false, 4},
  };
  for (const Case& c : cases) {
    WriteSurface("Surfaces/s/surface.data", std::string("name ") + c.name + "\n");
    SurfaceFolderProvider provider = MakeProvider(u"\\Surfaces\\s");
    ASSERT_EQ(provider.Load(), 1);
    // Starting at -1 shows that the number is written even when no language word is found.
    int id = -1;
    EXPECT_EQ(provider.GetLanguageId(&id), c.found) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
  }
}
