// The probe against the build's device tree: the engine DLL opened as the input method opens it,
// the letter tables of the English surface, words typed on each layout and a text measured.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/paths/device_path.h"
#include "tools/probe/keystroke_savings.h"
#include "tools/probe/learning_device.h"
#include "tools/probe/probe_command.h"
#include "tools/probe/surface_session.h"
#include "tools/probe/word_typing.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives each test a session of its own with the English surface and its engine. The ASSERTs in
// SetUp keep a test body from running on null pointers.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    session_ = SurfaceSession::Open(&error);
    ASSERT_TRUE(session_) << error;
    provider_ = session_->Find(u"English");
    ASSERT_NE(provider_, nullptr);
    engine_ = provider_->GetEngine();
    ASSERT_NE(engine_, nullptr);
  }
  // The key codes a word is typed with, as plain numbers that ElementsAre can compare.
  std::vector<std::uint16_t> Codes(const LetterLayout& layout, std::u16string_view word) {
    std::vector<std::uint16_t> codes;
    for (const KeyInput key : KeysFor(layout, *engine_, word)) codes.push_back(key.Code());
    return codes;
  }

  // Owns the session through which the two raw pointers below were obtained; they are not deleted
  // here.
  std::unique_ptr<SurfaceSession> session_;
  SurfaceProvider* provider_ = nullptr;
  LanguageEngine* engine_ = nullptr;
};

TEST_F(ProbeTest, BuildsTheLetterTablesOfTheEnglishSurface) {
  const LetterLayout qwerty = FullQwertyLayout(*provider_, *engine_, false);
  ASSERT_EQ(qwerty.letters.size(), 29u);
  EXPECT_EQ(qwerty.letters[0], "q");
  EXPECT_EQ(qwerty.letters[2], "e\xE8\xE9\xEA\xEB");  // e and its accented letters
  EXPECT_EQ(qwerty.letters[19], "'");                 // the apostrophe composes within a word
  // The table has one entry more than the 28 letter keys, and it must stay empty.
  EXPECT_EQ(qwerty.letters[28], "");
  const LetterLayout vexa = VexaLayout(*provider_, *engine_);
  ASSERT_EQ(vexa.letters.size(), 15u);
  // Entry 0 joins the first two Full QWERTY keys, q and w.
  EXPECT_EQ(vexa.letters[0], "qw");
  EXPECT_EQ(vexa.letters[14], "");
  const LetterLayout phone = PhonePadLayout(*provider_, *engine_);
  ASSERT_EQ(phone.letters.size(), 9u);
  // Entry 0 belongs to group 300, which has no letters; abc starts at entry 1.
  EXPECT_EQ(phone.letters[0], "");
  // The literal is split because b and c are hex digits and would be read as part of the \xE6
  // escape. The accented forms of a come before b, as each character is followed by its further
  // ones.
  EXPECT_EQ(phone.letters[1],
            "a\xE0\xE1\xE2\xE3\xE4\xE5\xE6"
            "bc\xE7");
  EXPECT_EQ(phone.secondLetters, phone.letters);
}

// Checks the order of the letters as well as their presence: the key's own letter comes first,
// then left, right, above and below.
TEST_F(ProbeTest, MistypingCorrectionAddsTheKeysAround) {
  const LetterLayout qwerty = FullQwertyLayout(*provider_, *engine_, true);
  // Its own letter, the half keys either side, then the keys above and below with their accents.
  EXPECT_TRUE(qwerty.letters[0].starts_with("qwa\xE0")) << qwerty.letters[0];
  // Entry 12 is d, at position 3 of the middle row. Two positions either way reach s at 2 and f at
  // 5, and the key above at position 3 is e.
  EXPECT_TRUE(
      qwerty.letters[12].starts_with("ds\xDF"
                                     "fe\xE8"))
      << qwerty.letters[12];
  // c comes from the key below d.
  EXPECT_NE(qwerty.letters[12].find('c'), std::string::npos);
  // With correction a letter stands on several keys: a is also in entry 0, the q key. The word
  // must still use the keys at entries 11, 10 and 12, counted from code 272.
  EXPECT_THAT(Codes(qwerty, u"sad"), ElementsAre(283, 282, 284)) << "each letter on its own key";
}

TEST_F(ProbeTest, TypesEachLetterOnTheKeyThatCarriesIt) {
  // Groups count from 300, so h is in 303 and e in 302; the double l gives two presses of 304.
  EXPECT_THAT(Codes(PhonePadLayout(*provider_, *engine_), u"hello"), ElementsAre(303, 302, 304, 304, 305));
  // é is typed on 257, the key that carries e, because the accented letters are in that key's
  // entry.
  EXPECT_THAT(Codes(VexaLayout(*provider_, *engine_), u"caf\u00E9"), ElementsAre(267, 261, 262, 257));
  const std::vector<KeyInput> keys =
      KeysFor(FullQwertyLayout(*provider_, *engine_, false), *engine_, u"Don't");
  // The apostrophe has a key of its own here and counts as the fourth of the five.
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_TRUE(keys[0].IsCapital());
  EXPECT_FALSE(keys[1].IsCapital());
}

// A comma's key empties the recent words as a full stop's does; a number does not.
TEST_F(ProbeTest, SplitsATextIntoWordsAndContexts) {
  EXPECT_THAT(TextWords(u"Don't stop. Well-known, 42 words!", FullQwertyLayout(*provider_, *engine_, false),
                        *engine_),
              ElementsAre(u"Don't", u"stop", u"", u"Well-known", u"", u"words", u""));
}

TEST_F(ProbeTest, CandidatesSaveKeyPresses) {
  const LetterLayout qwerty = FullQwertyLayout(*provider_, *engine_, false);
  const KeystrokeSavings savings =
      MeasureSavings(u"The government of the people.", *engine_, qwerty, 5, false);
  EXPECT_EQ(savings.words, 5u);
  // The words have 3, 10, 2, 3 and 6 characters, 24 in all, and 5 spaces make 29; the full stop is
  // not counted.
  EXPECT_EQ(savings.pressesWithout, 29u);
  EXPECT_LT(savings.pressesWith, savings.pressesWithout);
  EXPECT_GT(savings.chosenEarly, 0u);
  // A word found first is also among the first five, so showing fewer candidates can never save
  // more presses.
  const KeystrokeSavings oneShown =
      MeasureSavings(u"The government of the people.", *engine_, qwerty, 1, false);
  EXPECT_GE(oneShown.pressesWith, savings.pressesWith);
}

TEST_F(ProbeTest, MixedLanguageInputOffersTheOtherSurfacesWords) {
  const LetterLayout qwerty = FullQwertyLayout(*provider_, *engine_, false);
  const std::vector<KeyInput> keys = KeysFor(qwerty, *engine_, u"Stra\u00DF");
  CommittedWords recent;
  const std::vector<std::u16string> english = CandidatesFor(*engine_, qwerty, keys, recent, false);
  const std::vector<std::u16string> mixed = CandidatesFor(*engine_, qwerty, keys, recent, true);
  EXPECT_THAT(english, ::testing::Not(::testing::Contains(u"Stra\u00DFe")));
  EXPECT_THAT(mixed, ::testing::Contains(u"Stra\u00DFe"));
  EXPECT_EQ(std::count(mixed.begin(), mixed.end(), u"Strasse"), 1);
  // English "hand" and German "Hand", once.
  const std::vector<std::u16string> hand =
      CandidatesFor(*engine_, qwerty, KeysFor(qwerty, *engine_, u"Hand"), recent, true);
  EXPECT_EQ(std::count(hand.begin(), hand.end(), u"Hand"), 1);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Learning the text, a word of one's own saves presses the second time it is typed; the levels
// and words learned go to a copy of the surface, never to the build's.
TEST(LearningDeviceTest, LearnsTheTextInACopyOfTheSurface) {
  const std::filesystem::path shipped =
      std::filesystem::path(DeviceRoot()) / "Program Files/Skarlund/Surfaces/english";
  const std::string shippedList = FileBytes(shipped / "user_dic.txt");
  const std::string shippedImage = FileBytes(shipped / "english.img");
  std::string error;
  std::unique_ptr<LearningDevice> device = LearningDevice::Open("english", &error);
  ASSERT_TRUE(device) << error;
  SurfaceProvider* provider = device->Session().Find(u"english");
  LanguageEngine* engine = provider != nullptr ? provider->GetEngine() : nullptr;
  ASSERT_NE(engine, nullptr);
  const LetterLayout qwerty = FullQwertyLayout(*provider, *engine, false);
  constexpr std::u16string_view kText = u"Grumbleflix is here. Grumbleflix is here.";
  const KeystrokeSavings asShipped = MeasureSavings(kText, *engine, qwerty, 3, false);
  const KeystrokeSavings learning =
      MeasureSavings(kText, *engine, qwerty, 3, false, Learning::kAsTheKeyboard);
  EXPECT_LT(learning.pressesWith, asShipped.pressesWith);
  device.reset();
  EXPECT_EQ(FileBytes(shipped / "user_dic.txt"), shippedList);
  EXPECT_TRUE(FileBytes(shipped / "english.img") == shippedImage);
}

// Goes through the whole command, which opens its own session, and so needs no fixture.
TEST(ProbeCommandTest, TypesAWordAndPrintsTheCandidatesAfterEachKey) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunProbeCommand({"--layout", "phone", "type", "hello"}, out, err), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("English, Phone Pad\n"));
  // The line of the fourth key: two spaces, the letters so far and the start of the padding.
  EXPECT_THAT(out.str(), HasSubstr("  hell "));
  EXPECT_THAT(out.str(), HasSubstr(" ms  hello"));
  EXPECT_THAT(out.str(), HasSubstr("after \"hello\": "));
}

TEST(ProbeCommandTest, ReportsTheSavingsOfATextFile) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::filesystem::path text =
      std::filesystem::path(::testing::TempDir()) / ("probe-" + std::to_string(::getpid()) + ".txt");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // command reads it.
  std::ofstream(text) << "the world and the people\n";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunProbeCommand({"--visible", "3", "savings", text.string()}, out, err), 0) << err.str();
  std::filesystem::remove(text);
  EXPECT_THAT(out.str(), HasSubstr("words                   5\n"));
  // 20 characters and 5 spaces.
  EXPECT_THAT(out.str(), HasSubstr("presses without words   25\n"));
  // The number is padded to two places, hence the two spaces before 3.
  EXPECT_THAT(out.str(), HasSubstr("presses with  3 shown"));
}

// The three refusals arise at different stages: a missing operand in parsing, an unknown layout
// after the surface is found, and an unknown surface in the lookup, which alone gives 1.
TEST(ProbeCommandTest, RefusesWhatItCannotDo) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunProbeCommand({"type"}, out, err), 2);
  EXPECT_EQ(RunProbeCommand({"--layout", "dvorak", "type", "x"}, out, err), 2);
  EXPECT_EQ(RunProbeCommand({"--surface", "klingon", "type", "x"}, out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("no surface \"klingon\""));
}

}  // namespace
