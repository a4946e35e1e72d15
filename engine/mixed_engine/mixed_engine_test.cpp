// The mixed engine: UTF-8 words found by their codes, the single-character option, the stroke
// keys, the Chinese sibling's next-word candidates and the guard of the Western user list.

#include "engine/mixed_engine/mixed_engine.h"

#include <gtest/gtest.h>

#include "engine/api/testing/null_language_engine.h"
#include "engine/surface/provider_registry.h"
#include "engine/surface/surface_fixture.h"
#include "engine/western_search/search_test_support.h"
#include "platform/testing/temp_device_root.h"
#include "platform/text/utf16.h"

namespace {

using search_test::kPhonePad;
using search_test::kQwerty;
using search_test::Type;

// 你 wq / wqiy, 我们 trwu, 人 w and 中 k at the rarest level, a Western word and words of five
// and six code letters (longer than any wubi code) to show how far the completions reach.
constexpr char kWubiSource[] =
    "w\t4\tform:人\n"
    "wq\t6\tform:你\tform:亻\n"
    "wqiy\t5\tform:你\tform:作\n"
    "wqiya\t3\tform:你们\n"
    "trwu\t6\tform:我们\n"
    "tr\t5\tform:我\n"
    "k\t0\tform:中\n"
    "khlg\t6\tform:中国\n"
    "hello\t5\n";

// Strokes 1..5: 一 1, 十 12, 人 34, 大 134, 木 1234, 你 3235234.
constexpr char kStrokeSource[] =
    "1\t7\tform:一\n"
    "12\t6\tform:十\n"
    "134\t6\tform:大\n"
    "1234\t5\tform:木\n"
    "34\t6\tform:人\n"
    "3235234\t6\tform:你\n";

std::string Words(const std::vector<Candidate>* list) {
  std::string line;
  if (list == nullptr) return "(none)";
  for (const Candidate& candidate : *list) {
    if (!line.empty()) line += ' ';
    line += Utf16ToUtf8(std::u16string(candidate.word.View()));
    if (candidate.demoted) line += '!';
  }
  return line;
}

// The Chinese engine of a sibling folder: its next-word candidates name the folder it was asked as.
class SiblingEngine : public NullLanguageEngine {
 public:
  std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>& keys, bool,
                                                  RecentWords*) override {
    results_.clear();
    results_.emplace_back(u"们", 5);
    if (!keys.empty()) results_.emplace_back(u"人", 5);
    return &results_;
  }

 private:
  std::vector<Candidate> results_;
};

class MixedEngineTest : public ::testing::Test {
 protected:
  void AddSurface(std::string_view folder, std::string_view name, std::string_view source) {
    const std::string path = "Surfaces/" + std::string(folder) + "/";
    device_.WriteHostFile(path + "surface.data",
                          AsString(CompileSurface("name " + std::string(name) + "\nengine 2\n")));
    const std::vector<std::uint8_t> image = search_test::ImageBytes(source);
    device_.WriteHostFile(path + std::string(folder) + ".img", std::string(image.begin(), image.end()));
  }

  MixedEngine& Engine(std::string_view folder) {
    SurfaceProvider* provider = registry_.GetOrCreate(u"\\Surfaces\\" + Utf8ToUtf16(folder));
    EXPECT_NE(provider, nullptr);
    EXPECT_EQ(provider->Load(), 1);
    auto* engine = dynamic_cast<MixedEngine*>(provider->GetEngine());
    EXPECT_NE(engine, nullptr);
    return *engine;
  }

  std::string Query(MixedEngine& engine, const std::vector<KeyInput>& keys, bool secondPass = false,
                    const search_test::Layout& layout = kQwerty,
                    const search_test::Layout* second = nullptr) {
    std::u16string reading;
    return Words(engine.GetCandidates(keys, {}, false, secondPass, layout.keyboardType, layout.Table(),
                                      (second ? *second : layout).Table(), nullptr, false, true, 0,
                                      &reading));
  }

  TempDeviceRoot device_{"mixed-engine"};
  std::vector<std::u16string> siblingsAsked_;
  SiblingEngine sibling_;
  ProviderRegistry registry_{[this](std::uint32_t, const std::u16string& folder, SurfaceProvider& provider) {
    return std::make_unique<MixedEngine>(folder, provider, [this](const std::u16string& sibling) {
      siblingsAsked_.push_back(sibling);
      return sibling.ends_with(u"\\chinese") ? &sibling_ : nullptr;
    });
  }};
};

TEST_F(MixedEngineTest, CodesGiveTheirWordsFirstAndCompletionsAfter) {
  AddSurface("wubi", "简体中文 (五笔)", kWubiSource);
  MixedEngine& engine = Engine("wubi");
  struct Case {
    const char* typed;
    const char* expected;
  } cases[] = {
      // The forms of one code keep their order; the completions follow by level, shorter first.
      {"wq", "你 亻 作"},
      {"wqiy", "你 作 你们"},
      {"trwu", "我们"},
      {"tr", "我 我们"},
      {"khlg", "中国"},
      // Western words of the image come out as they are stored.
      {"hello", "hello"},
      {"HELLO", "hello"},
      // One key reaches two letters: 人 and its completions by level.
      {"w", "人 你 亻"},
      {"x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Query(engine, Type(kQwerty, c.typed)), c.expected) << c.typed;
}

TEST_F(MixedEngineTest, TheSecondTablesWordsFollowDemoted) {
  AddSurface("wubi", "简体中文 (五笔)", kWubiSource);
  // The second table reads the q key as r: "tq" finds 我 only that way; that pass completes
  // nothing longer than the keys while they are few, so 我们 stays out.
  search_test::Layout second = kQwerty;
  second.letters[0] = "r";
  EXPECT_EQ(Query(Engine("wubi"), Type(kQwerty, "tq"), true, kQwerty, &second), "我!");
  EXPECT_EQ(Query(Engine("wubi"), Type(kQwerty, "tq"), false, kQwerty, &second), "");
}

TEST_F(MixedEngineTest, SingleCharactersOfTheLowestLevelsFollowTheOption) {
  AddSurface("wubi", "简体中文 (五笔)", kWubiSource);
  MixedEngine& engine = Engine("wubi");
  EXPECT_EQ(Query(engine, Type(kQwerty, "k")), "中 中国");
  engine.SetOptions(0);
  EXPECT_EQ(Query(engine, Type(kQwerty, "k")), "中国");
  engine.SetOptions(8);
  EXPECT_EQ(Query(engine, Type(kQwerty, "k")), "中 中国");
}

TEST_F(MixedEngineTest, SixExactWordsNeedNoCompletions) {
  AddSurface("wubi", "简体中文 (五笔)",
             "ab\t5\tform:一\tform:二\tform:三\tform:四\tform:五\tform:六\n"
             "abc\t7\tform:七\n");
  EXPECT_EQ(Query(Engine("wubi"), Type(kQwerty, "ab")), "一 二 三 四 五 六");
}

TEST_F(MixedEngineTest, StrokesTypeAsStrokeKeysOrAsThePhonePadCellsThatShowThem) {
  AddSurface("strokes", "简体中文 (手写笔画)", kStrokeSource);
  MixedEngine& engine = Engine("strokes");
  const std::vector<std::string> noLetters(9);
  const search_test::Layout strokePad{kKeyboardPhonePad, kPhonePadGroupFirst, noLetters};
  const auto keys = [](std::initializer_list<std::uint16_t> codes) {
    std::vector<KeyInput> typed;
    for (const std::uint16_t code : codes) typed.emplace_back(code, 0);
    return typed;
  };
  EXPECT_EQ(Query(engine, keys({300}), false, strokePad), "一 十");
  EXPECT_EQ(Query(engine, keys({8191}), false, strokePad), "一 十");
  EXPECT_EQ(Query(engine, keys({300, 8192}), false, strokePad), "十 木");
  EXPECT_EQ(Query(engine, keys({302, 303}), false, strokePad), "人");
  // The any-stroke key stands for each of the five.
  EXPECT_EQ(Query(engine, keys({8196, 303}), false, strokePad), "人");
  EXPECT_EQ(Query(engine, keys({8196, 8193, 8194}), false, strokePad), "大");
  EXPECT_EQ(Query(engine, keys({8193, 8192, 8193, 8195, 8192, 8193, 8194}), false, strokePad), "你");
  // The separator spells nothing, and a group with letters of its own keeps them.
  EXPECT_EQ(Query(engine, keys({8197}), false, strokePad), "");
  EXPECT_EQ(Query(engine, Type(kPhonePad, "a"), false, kPhonePad), "");
}

TEST_F(MixedEngineTest, NextWordsComeFromTheChineseSiblingNamedByTheSurface) {
  struct Case {
    const char* name;
    const char16_t* sibling;
    const char* expected;
  } cases[] = {
      {"简体中文 (五笔)", u"\\Surfaces\\chinese", "们 人"},
      {"繁体中文", u"\\Surfaces\\chinese", "们 人"},
      {"繁体中文 (倉頡)", u"\\Surfaces\\cht", "(none)"},
  };
  for (const Case& c : cases) {
    device_.WriteHostFile("Surfaces/wubi/surface.data",
                          AsString(CompileSurface("name " + std::string(c.name) + "\nengine 2\n")));
    registry_.DestroyAll();
    siblingsAsked_.clear();
    AddSurface("wubi", c.name, kWubiSource);
    EXPECT_EQ(Words(Engine("wubi").GetAssociatedCandidates(Type(kQwerty, "w"), false, nullptr)), c.expected)
        << c.name;
    EXPECT_EQ(siblingsAsked_, std::vector<std::u16string>{c.sibling}) << c.name;
  }
}

TEST_F(MixedEngineTest, AnEngineOfItsOwnKindIsNeitherWesternNorChinese) {
  AddSurface("wubi", "简体中文 (五笔)", kWubiSource);
  MixedEngine& engine = Engine("wubi");
  EXPECT_FALSE(engine.IsWestern());
  EXPECT_FALSE(engine.IsChinese());
}

TEST_F(MixedEngineTest, ChineseWordsAreKnownAndNeverWrittenToTheUserList) {
  AddSurface("wubi", "简体中文 (五笔)", kWubiSource);
  MixedEngine& engine = Engine("wubi");
  const std::string listBefore = device_.ReadHostFile("Surfaces/wubi/user_dic.txt");
  EXPECT_TRUE(engine.IsKnownWord(u"我们", 0, false));
  EXPECT_EQ(engine.AddUserWord(u"我们", 0, 5, u""), 0);
  EXPECT_EQ(engine.AddUserWord(u"ab我", 0, 5, u""), 0);
  EXPECT_EQ(device_.ReadHostFile("Surfaces/wubi/user_dic.txt"), listBefore);
  // A Western word still joins the user's words.
  EXPECT_FALSE(engine.IsKnownWord(u"zebra", 0, false));
  EXPECT_EQ(engine.AddUserWord(u"zebra", 0, 5, u""), 1);
  EXPECT_TRUE(engine.IsKnownWord(u"zebra", 0, false));
}

}  // namespace
