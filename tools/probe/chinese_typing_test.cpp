// Chinese typed on the build's real images through the probe's letter tables with mistyping
// correction on (the device's default): what the letters spell as typed comes first, a whole
// syllable before its splits, the sentence while its last syllable is typed and past the
// lattice's keys, and wubi codes as codes.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/text/utf16.h"
#include "tools/probe/chinese_conversion.h"
#include "tools/probe/letter_tables.h"
#include "tools/probe/surface_session.h"
#include "tools/probe/word_typing.h"

namespace {

struct Answer {
  std::vector<std::u16string> words;
  std::vector<std::u16string> readings;
  std::u16string shownReading;  // the reading of the whole keys
};

// The build's device tree, opened once for every case.
SurfaceSession& Session() {
  static const std::unique_ptr<SurfaceSession> session = [] {
    std::string error;
    std::unique_ptr<SurfaceSession> opened = SurfaceSession::Open(&error);
    if (!opened) ADD_FAILURE() << error;
    return opened;
  }();
  if (!session) throw std::runtime_error("no device tree");
  return *session;
}

class ChineseTypingTest : public ::testing::Test {
 protected:
  // The surface's engine with the whole-sentence option as given, and its corrected layout.
  static LanguageEngine& Engine(std::u16string_view folder, bool wholeSentence, LetterLayout& layout) {
    SurfaceProvider* provider = Session().Find(folder);
    if (!provider || !provider->GetEngine()) throw std::runtime_error("no engine for the surface");
    LanguageEngine& engine = *provider->GetEngine();
    engine.SetOptions(wholeSentence ? kWholeSentenceOption : 0);
    layout = FullQwertyLayout(*provider, engine, true);
    return engine;
  }

  static Answer Ask(std::u16string_view folder, std::string_view typed, bool wholeSentence = false) {
    LetterLayout layout;
    LanguageEngine& engine = Engine(folder, wholeSentence, layout);
    CommittedWords recent;
    Answer answer;
    const std::vector<Candidate>* list = engine.GetCandidates(
        KeysFor(layout, engine, Utf8ToUtf16(typed)), {}, false, false, layout.keyboardType, layout.letters,
        layout.secondLetters, &recent, false, false, 0, &answer.shownReading);
    for (const Candidate& candidate : *list) {
      answer.words.emplace_back(candidate.word.View());
      answer.readings.push_back(candidate.reading);
    }
    return answer;
  }

  static std::u16string Converted(const std::string& typed, bool wholeSentence) {
    LetterLayout layout;
    LanguageEngine& engine = Engine(u"chinese", wholeSentence, layout);
    return ConvertLine(typed, engine, layout).text;
  }
};

std::string Lowered(std::u16string_view reading) {
  std::string letters;
  for (const char16_t c : reading)
    letters.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + 'a' : c));
  return letters;
}

// A neighbour key's letter never puts its reading before what the letters spell as typed, and the
// first candidate, taken until the line is typed, writes what was meant.
TEST_F(ChineseTypingTest, TheLettersAsTypedComeFirst) {
  const struct {
    const char* typed;
    const char16_t* first;
    const char16_t* line;
  } cases[] = {
      {"women", u"我们", u"我们"},
      {"nidebangzhu", u"你的", u"你的帮助"},
      {"nichifanlema", u"你", u"你吃饭了吗"},
      {"xiexienidebangzhu", u"谢谢", u"谢谢你的帮助"},
      // After 很 is taken the rest is one word: that word leads, not a shorter one it begins with.
      {"henxinxian", u"很", u"很新鲜"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Answer answer = Ask(u"chinese", c.typed);
    ASSERT_FALSE(answer.words.empty());
    EXPECT_EQ(answer.words.front(), c.first);
    EXPECT_TRUE(std::string_view(c.typed).starts_with(Lowered(answer.readings.front())));
    for (const bool sentence : {false, true}) EXPECT_EQ(Converted(c.typed, sentence), c.line) << sentence;
  }
  // The reading shown keeps the typed letters (a neighbour of t and i spells "ruan").
  EXPECT_EQ(Ask(u"chinese", "jintiantianqihenhao").shownReading, u"JinTianTianQiHenHao");
}

TEST_F(ChineseTypingTest, AWholeSyllableComesBeforeItsSplits) {
  for (const auto& [typed, first] : {std::pair{"xian", u"先"}, {"jie", u"接"}, {"dian", u"点"}}) {
    const Answer answer = Ask(u"chinese", typed);
    ASSERT_FALSE(answer.words.empty());
    EXPECT_EQ(answer.words.front(), first) << typed;
  }
}

// With the whole sentence on, a syllable still being typed leaves the sentence before it in place.
TEST_F(ChineseTypingTest, TheSentenceHoldsWhileItsLastSyllableIsTyped) {
  for (const auto& [typed, start] :
       {std::pair{"woxiangqubeijingk", u"我想去北京"}, {"jintiantianqihenhaow", u"今天天气很好"}}) {
    const Answer answer = Ask(u"chinese", typed, true);
    ASSERT_FALSE(answer.words.empty());
    EXPECT_TRUE(answer.words.front().starts_with(start)) << typed;
    EXPECT_GT(answer.words.front().size(), std::u16string_view(start).size()) << typed;
    EXPECT_EQ(answer.readings.front().size(), std::string_view(typed).size()) << typed;
  }
}

// Past the keys one sentence takes, the first keys convert as a sentence and the rest follows.
TEST_F(ChineseTypingTest, ALineLongerThanTheLatticeConvertsWhole) {
  const std::string line = "womenyiqiquxuexiaoranhouqugongyuankanhuajintiantianqihenhao";
  ASSERT_GT(line.size(), 36u);
  const Answer answer = Ask(u"chinese", line, true);
  ASSERT_FALSE(answer.words.empty());
  EXPECT_EQ(answer.readings.front().size(), 36u);
  const std::u16string converted = Converted(line, true);
  EXPECT_TRUE(converted.starts_with(u"我们一起去学校")) << Utf16ToUtf8(converted);
  EXPECT_TRUE(converted.ends_with(u"今天天气很好")) << Utf16ToUtf8(converted);
}

// Wubi keys are code letters: a neighbour key's letter would make another character's code.
TEST_F(ChineseTypingTest, WubiFullCodesGiveTheirCharacterFirst) {
  for (const auto& [code, first] : {std::pair{"wwww", u"人"},
                                    {"hhgg", u"上"},
                                    {"lgyi", u"国"},
                                    {"yukq", u"说"},
                                    {"trwu", u"我们"},
                                    {"wqiy", u"你"}}) {
    const Answer answer = Ask(u"wubi", code);
    ASSERT_FALSE(answer.words.empty()) << code;
    EXPECT_EQ(answer.words.front(), first) << code;
  }
  // The Simplified images hold no Traditional form.
  const Answer said = Ask(u"wubi", "yukq");
  EXPECT_EQ(std::count(said.words.begin(), said.words.end(), u"説"), 0);
}

}  // namespace
