/*
 * The tests type keys into a KeyboardController whose engine is a word list held in memory, and
 * compare the events that reach the panel with literal strings. Quoted entries are text, entries
 * with slashes are single key events, and Take() hands over what has gathered and empties it, so a
 * bare Take() discards earlier output before the step under test. Controller, settings and engine
 * keep their state through a test, so loops rely on a commit or a reset between rounds. The first
 * group runs on a Western word list; ChineseTypingTest swaps in a Chinese one, where a chosen word
 * may cover only part of the keys and stay in the composition.
 */
#include <gtest/gtest.h>

#include "ime/core/config/setting_ids.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/words/list_item.h"
#include "ime/keyboard/typing_test_support.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "ime/panels/surface/text_keys.h"

namespace {

using Events = std::vector<std::u16string>;

TEST_F(TypingTest, EachKeyQueriesTheEngineAndTheBarOffersItsWords) {
  Type(u"he");
  EXPECT_EQ(CandidateWords(), (std::vector<std::u16string>{u"hello", u"help"}));
  EXPECT_EQ(DefaultWord(), u"hello");
  Type(u"lp");
  EXPECT_EQ(CandidateWords(), std::vector<std::u16string>{u"help"});
  // One query per key, and each carries the whole composition rather than the newest key: the
  // fourth holds h, e, l and p.
  ASSERT_EQ(engine_.queries.size(), 4u);
  EXPECT_EQ(engine_.queries.back(), (std::vector<KeyInput>{{u'h', 0}, {u'e', 0}, {u'l', 0}, {u'p', 0}}));
  // Nothing reaches the application while composing, and a Western surface shows no letter window.
  EXPECT_EQ(panel_.Take(), Events{});
  EXPECT_TRUE(LetterWindow::Instance()->Text().empty());
}

// "they" has priority 6. At 4 the typed word "the" is close enough to lead the bar; at 3 the gap
// is too wide and "they" stays first.
TEST_F(TypingTest, FullQwertyOffersTheWordAsTypedWhenRankedNearlyAsHigh) {
  engine_.dictionary = {u"they", u"the"};
  for (const int priority : {4, 3}) {
    engine_.priorities[u"they"] = 6;
    engine_.priorities[u"the"] = priority;
    Type(u"the");
    EXPECT_EQ(CandidateWords().front(), priority == 4 ? u"the" : u"they") << priority;
    // Nothing was committed, so without the reset the second round would compose "thethe".
    controller_.ResetComposition();
  }
}

// After "hel" the default is "hello". The x matches nothing, and the default becomes "helx", not
// "hellox": the earlier word counts only up to the keys typed for it.
TEST_F(TypingTest, OtherLayoutsGrowThePreviousWordByTheNewKeyWhenNothingMatches) {
  Settings().FullQwerty = 0;
  Type(u"hel");
  EXPECT_EQ(DefaultWord(), u"hello");
  Type(u"x");
  EXPECT_FALSE(controller_.HasCandidates());
  EXPECT_EQ(DefaultWord(), u"helx");
}

// With nothing typed, ShowCandidateList returns 0. After "he" the More key opens the list, and
// choosing an item both commits the word and closes the popup.
TEST_F(TypingTest, TheMoreKeyListsEveryCandidateAndAChoiceCommitsIt) {
  EXPECT_EQ(controller_.ShowCandidateList(0, 0, 0, 0), 0);  // nothing typed
  Type(u"he");
  LetterKey more(keycode::kMore, u"ENTE", KeyFlags{.isCommand = true, .endsWord = true});
  controller_.OnKey(&more, 0, 0);
  int kind = 0;
  ASSERT_TRUE(controller_.ListPopupKind(&kind));
  EXPECT_EQ(kind, static_cast<int>(ListItemKind::kCandidateList));
  const ListItem help(u"help", u"he", 1, 0, ListItemKind::kCandidateList);
  controller_.OnItemChosen(help, {help});
  // Unlike a tapped candidate, a word chosen from the list gets the automatic space.
  EXPECT_EQ(panel_.Take(), (Events{u"\"help \"", kShiftEvent}));
  EXPECT_FALSE(controller_.ListPopupKind(&kind));
}

// 35 is the same limit that Undo checks before it brings keys back. The extra key is neither
// stored nor sent to the engine, so both counts stop together.
TEST_F(TypingTest, TheThirtySixthKeyIsIgnored) {
  Type(std::u16string(36, u'a'));
  EXPECT_EQ(controller_.Composition().typedKeys.size(), 35u);
  EXPECT_EQ(engine_.queries.size(), 35u);
}

// The default word goes out before the ending key's own effect, so Enter's event follows the text.
// With automatic spacing SPACE adds nothing of its own, as the space already ends the word; a
// comma takes the space behind itself, giving "hello" and then ", ".
TEST_F(TypingTest, WordEndingKeysCommitTheDefaultWordWithItsSpacing) {
  struct Case {
    const char* name;
    KeyObject* key;
    int autoSpace;
    Events sent;
  };
  StaticKeySet& keys = StaticKeys();
  LetterKey comma(u',', u",", KeyFlags{.isCharacter = true, .endsWord = true, .addsSpace = true});
  const Case cases[] = {
      {"space", &keys.space, 1, {u"\"hello \"", kShiftEvent}},
      {"enter", &keys.enter, 1, {u"\"hello \"", kShiftEvent, u"D/80/80/D"}},
      {"tab", &keys.tab, 1, {u"\"hello \"", kShiftEvent, u"9/0/80/9", u"9/40/10000/9"}},
      {"comma", &comma, 1, {u"\"hello\"", kShiftEvent, u"\", \""}},
      // Without automatic spacing SPACE still types its own space.
      {"space without automatic spacing", &keys.space, 0, {u"\"hello\"", kShiftEvent, u"\" \""}},
      {"comma without automatic spacing", &comma, 0, {u"\"hello\"", kShiftEvent, u"\",\""}},
  };
  for (const Case& c : cases) {
    Settings().AutoSpace = c.autoSpace;
    Type(u"hel");
    controller_.OnKey(c.key, 0, 0);
    EXPECT_EQ(panel_.Take(), c.sent) << c.name;
    // The commit must empty the composition, or the next case would type "hel" behind leftover
    // keys.
    EXPECT_TRUE(controller_.Composition().typedKeys.empty()) << c.name;
  }
  // Six cases, each learning "hello" two times, make twelve.
  EXPECT_EQ(engine_.learned, std::vector<std::u16string>(12, u"hello"));  // twice per commit
}

TEST_F(TypingTest, ATappedCandidateGetsNoTrailingSpaceAndTheNextWordALeadingOne) {
  Type(u"hel");
  // What a candidate item does when tapped.
  controller_.OneShotFlags()[0] = 1;
  // The one-shot flag has to be up before this call, since it is what holds back the trailing
  // space. The count of 5 exceeds the three keys typed, which is allowed: a Western word takes the
  // whole composition whatever the count.
  controller_.InputWord(u"hello", 5, 0, 0, u"hello", 0, 0);
  WordChosenFlag() = 1;
  EXPECT_EQ(panel_.Take(), (Events{u"\"hello\"", kShiftEvent}));
  Type(u"world");
  controller_.OnKey(&StaticKeys().space, 0, 0);
  // The space withheld from "hello" is sent in front of "world", in the same text event, and the
  // chosen flag is down again afterwards.
  EXPECT_EQ(panel_.Take(), (Events{u"\" world \"", kShiftEvent}));
  EXPECT_EQ(WordChosenFlag(), 0);
}

// The bar is filled right after the commit with no key typed, and Associated() tells such
// predictions from matches for typed letters. The first prediction also becomes the default word.
TEST_F(TypingTest, ACommittedWordBringsItsNextWords) {
  engine_.nextWords[u"hello"] = {u"world", u"there"};
  Type(u"hel");
  controller_.OnKey(&StaticKeys().space, 0, 0);
  EXPECT_EQ(controller_.Bar()->Associated(), 1);
  EXPECT_EQ(DefaultWord(), u"world");
  EXPECT_EQ(CandidateWords(), (std::vector<std::u16string>{u"world", u"there"}));

  // Without next-word prediction the bar stays empty.
  Settings().PredictNextWord = 0;
  Type(u"hel");
  controller_.OnKey(&StaticKeys().space, 0, 0);
  EXPECT_EQ(controller_.Bar()->ItemCount(), 0u);
}

// One word key is pressed under both settings. Saved silently, "Zork" is added at once; otherwise
// a question opens and its first item adds the word, which makes two entries in all.
TEST_F(TypingTest, ANewWordIsSavedSilentlyOrAskedAbout) {
  engine_.knowsEveryWord = false;
  WordKey word(u"Zork", 0);
  controller_.OnKey(&word, 0, 0);
  EXPECT_EQ(engine_.added, std::vector<std::u16string>{u"Zork"});
  EXPECT_FALSE(controller_.Composition().saveQuestionOpen);

  Settings().SaveNewWordsSilently = 0;
  panel_.Take();
  controller_.OnKey(&word, 0, 0);
  EXPECT_TRUE(controller_.Composition().saveQuestionOpen);
  const std::vector<ListItem> question{ListItem(u"Zork", u"Save this new word", u"", 0),
                                       ListItem(u"Zork", u"Don't save this new word", u"", 1)};
  controller_.OnItemChosen(question[0], question);
  EXPECT_EQ(engine_.added, (std::vector<std::u16string>{u"Zork", u"Zork"}));

  // Closing the question unanswered takes the word back...
  controller_.OnKey(&word, 0, 0);
  panel_.Take();
  controller_.OnListDismissed(question);
  // The same two events that kLongBackspace sends in SpecialKeysSendTheirOwnEvents.
  EXPECT_EQ(panel_.Take(), (Events{u"25/6010080/6010080/0", u"2E/10080/10080/0"}));
  // ...unless something was typed after it.
  controller_.OnKey(&word, 0, 0);
  LetterKey stop(u'.', u".", KeyFlags{.isCharacter = true, .endsWord = true});
  // The full stop now stands behind the word, so taking back what precedes the caret would hit the
  // wrong text; the dismissal must send nothing.
  controller_.OnKey(&stop, 0, 0);
  panel_.Take();
  controller_.OnListDismissed(question);
  EXPECT_EQ(panel_.Take(), Events{});
}

// The application receives "hello" although only "he" was typed, followed by one pair of key
// events for each of its five letters.
TEST_F(TypingTest, InlineCompositionKeepsTheDefaultWordSelectedInTheApplication) {
  Settings().InlineDefaultWord = 1;
  Type(u"he");
  Events expected{u"\"hello\""};
  for (int i = 0; i < 5; ++i) {
    expected.push_back(u"25/2010000/2010000/0");
    expected.push_back(u"25/2010080/2010080/0");
  }
  expected.push_back(kShiftEvent);
  const Events events = panel_.Take();
  ASSERT_GE(events.size(), expected.size());
  // Only the last twelve events are compared (the text, five pairs and the shift event), because
  // the first key has already sent events of its own. The size check before it keeps the iterator
  // from running past the beginning.
  EXPECT_EQ(Events(events.end() - static_cast<long>(expected.size()), events.end()), expected);
  controller_.OnKey(&StaticKeys().backspace, 0, 0);
  controller_.OnKey(&StaticKeys().backspace, 0, 0);
  EXPECT_EQ(panel_.Take().back(), u"2E/10080/10080/0");  // the emptied composition deletes it
}

// A failed query keeps the typed keys. The next query therefore carries "hell" and finds "hello"
// without a reset.
TEST_F(TypingTest, AFailingEngineLeavesOnlyTheTypedWordAndTypingGoesOn) {
  engine_.failQueries = true;
  Type(u"hel");
  EXPECT_FALSE(controller_.HasCandidates());
  EXPECT_EQ(DefaultWord(), u"hel");
  engine_.failQueries = false;
  Type(u"l");
  EXPECT_EQ(DefaultWord(), u"hello");
}

// With prediction off there is no composition to wait for: each letter is its own text event, and
// no word-ending key is needed.
TEST_F(TypingTest, WithoutAnEngineEveryKeyIsSentAtOnce) {
  Settings().PredictiveInput = 0;
  Type(u"hi");
  EXPECT_EQ(panel_.Take(), (Events{u"\"h\"", kShiftEvent, u"\"i\"", kShiftEvent}));
}

// Each key gets a fresh LetterKey with the command flags, so the events follow from the key code
// and not from the label "X".
TEST_F(TypingTest, SpecialKeysSendTheirOwnEvents) {
  struct Case {
    std::uint16_t code;
    Events sent;
  };
  const Case cases[] = {
      {keycode::kBackspace, {u"8/80/80/8"}},
      {keycode::kCopy, {u"43/4000080/4000080/3"}},
      {keycode::kSelectUp, {u"26/2010080/2010080/0", u"26/2010000/2010000/0"}},
      {keycode::kUndo, {u"5A/4010080/4010080/1A"}},
      {keycode::kCloseApplication, {u"73/1010080/1010080/0"}},
      {keycode::kLongBackspace, {u"25/6010080/6010080/0", u"2E/10080/10080/0"}},
      {keycode::kDelete, {u"2E/10080/10080/0", u"2E/10000/10000/0"}},
      // Without candidates the More key does nothing.
      {keycode::kMore, {}},
  };
  for (const Case& c : cases) {
    LetterKey key(c.code, u"X", kCommandKeyFlags);
    controller_.OnKey(&key, 0, 0);
    EXPECT_EQ(panel_.Take(), c.sent) << c.code;
  }
  // A command slot key carries its own virtual key and modifiers instead of a key code. Virtual
  // key 0x53 comes back as the first field of the event, and the key sends a single event.
  LetterKey slot =
      LetterKey::CommandSlotKey({.keyDown = true, .ctrl = true, .virtualKey = 0x53, .character = 0});
  controller_.OnKey(&slot, 0, 0);
  EXPECT_EQ(panel_.Take(), Events{u"53/40000080/40000080/0"});
}

// The text is four characters long. Three pairs of 25 events step back over ")" and the two
// placeholder characters, then two pairs of 27 events, with other flags, select those two.
TEST_F(TypingTest, AMacroLeavesItsPlaceholderSelected) {
  MacroKey macro(u"(&*)");
  controller_.OnKey(&macro, 0, 0);
  EXPECT_EQ(panel_.Take(),
            (Events{u"\"(&*)\"", kShiftEvent, u"25/10080/10080/0", u"25/10000/10000/0", u"25/10080/10080/0",
                    u"25/10000/10000/0", u"25/10080/10080/0", u"25/10000/10000/0", u"27/2010080/2010080/0",
                    u"27/2010000/2010000/0", u"27/2010080/2010080/0", u"27/2010000/2010000/0"}));
  // The same flag that a tapped candidate raises.
  EXPECT_EQ(controller_.OneShotFlags()[0], 1);
}

// Replaces the fixture's engine with a word list built as not Western, which the controller then
// treats as Chinese. The controller is given only a pointer; the fixture owns the engine.
class ChineseTypingTest : public TypingTest {
 protected:
  ChineseTypingTest() {
    chinese_.dictionary = {u"\u4F60", u"\u4F60\u597D"};
    controller_.SetEngineForTesting(&chinese_);
  }
  WordListEngine chinese_{false};
};

// Vague input, GBK characters and the whole sentence reach the engine as bits 0, 3 and 4, before
// its first query and again after a setting changed.
TEST_F(ChineseTypingTest, TheChineseOptionsReachTheEngine) {
  struct Case {
    int vague, gbk, sentence;
    unsigned flags;
  };
  // The bits add up: vague input 0x01 and whole sentence 0x10 give 0x11, and GBK's 0x08 on top
  // gives 0x19. The last case expects 0, so bits from earlier rounds must be cleared and not
  // merely added to.
  for (const Case& c : {Case{0, 1, 0, 0x08}, Case{1, 0, 1, 0x11}, Case{1, 1, 1, 0x19}, Case{0, 0, 0, 0}}) {
    Settings().VagueInput = c.vague;
    Settings().GbkCharacters = c.gbk;
    Settings().WholeSentencePrediction = c.sentence;
    const std::size_t queries = chinese_.queries.size();
    Type(u"n");
    // Proves that this round really queried, so the options checked next are not left from the
    // round before.
    ASSERT_GT(chinese_.queries.size(), queries);
    EXPECT_EQ(chinese_.options, c.flags) << c.vague << c.gbk << c.sentence;
  }
}

// What an earlier start saved is what the engine converts with after the next start.
TEST_F(ChineseTypingTest, TheStoredChineseOptionsReachTheEngineAtStart) {
  for (const auto& [vague, gbk, sentence, flags] :
       {std::tuple{1, 0, 1, 0x11u}, std::tuple{0, 1, 0, 0x08u}, std::tuple{1, 1, 0, 0x09u}}) {
    ASSERT_EQ(WriteSettingDword(kSettingVagueInput, vague), ERROR_SUCCESS);
    ASSERT_EQ(WriteSettingDword(kSettingGbkCharacters, gbk), ERROR_SUCCESS);
    ASSERT_EQ(WriteSettingDword(kSettingWholeSentencePrediction, sentence), ERROR_SUCCESS);
    // Wipes the values held in memory, so what the engine gets can come only from the settings
    // just written and loaded again.
    Settings() = HeldSettings{};
    KeyboardTestDevice::Config().LoadSettings();
    Type(u"n");
    EXPECT_EQ(chinese_.options, flags) << vague << gbk << sentence;
  }
}

// The mixed engine (neither Chinese nor Western) and the Western engines read these bits their
// own way, so the Chinese settings never reach them.
TEST_F(TypingTest, TheChineseOptionsReachNoOtherEngine) {
  // Passing false makes the engine not Western, and the override makes it not Chinese either,
  // which is the mixed case.
  class MixedLikeEngine : public WordListEngine {
   public:
    MixedLikeEngine() : WordListEngine(false) {}
    bool IsChinese() override { return false; }
  };
  MixedLikeEngine mixed;
  WordListEngine western;
  Settings().GbkCharacters = 0;
  Settings().WholeSentencePrediction = 1;
  for (WordListEngine* engine : {static_cast<WordListEngine*>(&mixed), &western}) {
    controller_.SetEngineForTesting(engine);
    Type(u"n");
    ASSERT_FALSE(engine->queries.empty());
    // All bits set is no combination of the three option bits, so even a call that passed 0 would
    // be noticed.
    EXPECT_EQ(engine->options, ~0u) << engine->IsWestern();
  }
  // Both engines are locals of this test; the controller must let go of them before they are
  // destroyed.
  controller_.SetEngineForTesting(nullptr);
}

// Six keys are typed. The first word takes four and leaves two; the second takes one more. Two
// undos return 1 + 1 + 4 = 6 keys, and since neither word covered all the keys, nothing was ever
// sent.
TEST_F(ChineseTypingTest, APartialConversionIsUndoneToTheKeysAsTyped) {
  Type(u"nihaoa");
  controller_.InputWord(u"\u4F60\u597D", 4, 0, 0, u"niha", 0, 1);
  CompositionState& c = controller_.Composition();
  EXPECT_EQ(c.composedText, u"\u4F60\u597D");
  EXPECT_EQ(c.typedKeys.size(), 2u);
  ASSERT_EQ(c.undoStack.size(), 1u);
  EXPECT_EQ(c.undoStack.back().keys.size(), 4u);
  EXPECT_EQ(LetterWindow::Instance()->PrefixLength(), 2);
  // A second conversion that asks for a space after one that did.
  controller_.InputWord(u"\u4F60", 1, 0, 0, u"o", 0, 1);
  EXPECT_EQ(c.composedText, u"\u4F60\u597D \u4F60");
  // One character and the separating space. The first word got no space because the composed text
  // was still empty.
  EXPECT_EQ(c.undoStack.back().textAdded, 2);

  controller_.Undo();
  controller_.Undo();
  EXPECT_EQ(c.typedKeys.size(), 6u);
  EXPECT_TRUE(c.composedText.empty());
  EXPECT_EQ(panel_.Take(), Events{});
}

// The first word takes two of five keys and stays in the composition. The second takes the
// remaining three, so both go out as one text event.
TEST_F(ChineseTypingTest, AWordCoveringEveryKeyCommitsTheTextChosenBefore) {
  Type(u"nihao");
  controller_.InputWord(u"\u4F60", 2, 0, 0, u"ni", 0, 0);
  controller_.InputWord(u"\u597D", 3, 0, 0, u"hao", 0, 0);
  EXPECT_EQ(panel_.Take(), (Events{u"\"\u4F60\u597D\"", kShiftEvent}));
  EXPECT_TRUE(controller_.Composition().composedText.empty());
}

TEST_F(ChineseTypingTest, EnterSendsTheChosenTextWithTheDefaultWord) {
  Type(u"nihao");
  controller_.InputWord(u"\u4F60", 2, 0, 0, u"ni", 0, 0);
  controller_.OnKey(&StaticKeys().enter, 0, 0);
  const Events events = panel_.Take();
  ASSERT_FALSE(events.empty());
  // Only the beginning is checked: the chosen character must lead, and the default word for the
  // remaining "hao" follows it in the same text.
  EXPECT_TRUE(events.front().starts_with(u"\"\u4F60"))
      << std::string(events.front().begin(), events.front().end());
  EXPECT_EQ(events.back(), u"D/80/80/D");
}

TEST_F(ChineseTypingTest, DeletingTheKeysAfterAConversionLeavesOnlyTheChosenText) {
  const auto typeAndDeleteTheRest = [this] {
    Type(u"nihao");
    controller_.InputWord(u"\u4F60", 2, 0, 0, u"ni", 0, 0);
    // Five keys less the two converted leave three to delete.
    for (int i = 0; i < 3; ++i) controller_.OnKey(&StaticKeys().backspace, 0, 0);
  };
  typeAndDeleteTheRest();
  EXPECT_FALSE(controller_.HasCandidates());
  EXPECT_EQ(DefaultWord(), u"");
  controller_.OnKey(&StaticKeys().space, 0, 0);
  // No key and no default word remain, yet SPACE still commits the chosen text, without a space
  // after it.
  EXPECT_EQ(panel_.Take(), (Events{u"\"\u4F60\"", kShiftEvent}));

  // The conversion can still be taken back.
  typeAndDeleteTheRest();
  controller_.Undo();
  const CompositionState& c = controller_.Composition();
  // Undo works here although there are no candidates, because no typed keys are left either; the
  // "ni" that the word had consumed comes back.
  EXPECT_EQ(c.typedKeys.size(), 2u);
  EXPECT_TRUE(c.composedText.empty());
  EXPECT_EQ(panel_.Take(), Events{});
}

// Three keys remain after the conversion and typing fills them up to 35. Taking back two more
// would make 37, so Undo changes nothing and keeps its entry for a later try.
TEST_F(ChineseTypingTest, AnUndoThatWouldExceedTheKeyLimitIsRefused) {
  Type(u"nihao");
  controller_.InputWord(u"\u4F60", 2, 0, 0, u"ni", 0, 0);
  Type(std::u16string(35, u'a'));
  EXPECT_EQ(controller_.Composition().typedKeys.size(), 35u);
  controller_.Undo();
  EXPECT_EQ(controller_.Composition().typedKeys.size(), 35u);
  EXPECT_EQ(controller_.Composition().undoStack.size(), 1u);
}

TEST_F(ChineseTypingTest, AChosenReadingSpellsTheLeadingKeys) {
  Settings().PhonePad = 1;
  LetterKey pad6(305, u"mno", kCharacterKeyFlags);
  LetterKey pad4(303, u"ghi", kCharacterKeyFlags);
  LetterKey pad2(301, u"abc", kCharacterKeyFlags);
  for (KeyObject* key : {&pad6, &pad4, &pad2}) controller_.OnKey(key, 0, 0);
  // The seventh argument from the right route is fixReading = 1: the word spells keys instead of
  // being committed or appended.
  controller_.InputWord(u"ni", 2, 0, 0, u"ni", 1, 0);
  const CompositionState& c = controller_.Composition();
  EXPECT_EQ(c.typedKeys[0]->KeyCode(), u'n');
  EXPECT_EQ(c.typedKeys[1]->KeyCode(), u'i');
  // The key beyond the reading is still the very pad key that was pressed, while the first two are
  // now plain letter keys.
  EXPECT_EQ(c.typedKeys[2], &pad2);
  // The engine is told that the first two keys are settled, so it need not try the other letters
  // of their groups.
  EXPECT_EQ(chinese_.fixedKeyCounts.back(), 2);
  EXPECT_EQ(controller_.PhonePadFixedCount(), 2);
}

}  // namespace
