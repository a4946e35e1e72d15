// What the user's own typing teaches the installed keyboard, on the build's English surface: the
// words committed rise in level, a new word joins the user's words, and the recent words feed the
// next-word bar, whose predictions come from the dictionary's continuations alone.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/words/word_buffer.h"
#include "ime/keyboard/western_surface_test_support.h"

namespace {

class WesternLearningTest : public WesternSurfaceTest {
 protected:
  void SetUp() override { Start("english"); }

  LanguageEngine& Engine() { return *controller_->ActiveEngine(); }

  // Each word typed small on its keys and committed by SPACE, as a sentence is typed.
  void TypeWords(const std::vector<std::u16string>& words) {
    for (const std::u16string& word : words) {
      for (const char16_t letter : word) controller_->OnKey(KeyOf(KeyLayout::kFullQwerty, letter), 0, 0);
      controller_->OnKey(&StaticKeys().space, 0, 0);
    }
  }
  // The words of the candidate bar, in its order.
  std::vector<std::u16string> BarWords() {
    std::vector<std::u16string> words;
    for (std::size_t i = 0; i < controller_->Bar()->ItemCount(); ++i) {
      const CandidateItem* item = controller_->Bar()->Item(i);
      if (!item->IsOthers()) words.emplace_back(item->Text());
    }
    return words;
  }
  // The bar after typing the letters (nothing committed) following the words.
  std::vector<std::u16string> BarAfter(const std::vector<std::u16string>& words,
                                       std::u16string_view letters) {
    TypeWords(words);
    for (const char16_t letter : letters) controller_->OnKey(KeyOf(KeyLayout::kFullQwerty, letter), 0, 0);
    std::vector<std::u16string> shown = BarWords();
    controller_->ResetComposition();
    controller_->OnKey(&StaticKeys().enter, 0, 0);
    return shown;
  }
  int LevelOf(std::u16string_view word) {
    WordBuffer form = WordBufferOf(word);
    Engine().EncodeString(form.data());
    return Engine().GetWordPriority(form.data(), 0);
  }
  static bool Holds(const std::vector<std::u16string>& words, std::u16string_view word) {
    return std::ranges::find(words, word) != words.end();
  }
  // The user's word list, stored in 16-bit units.
  std::u16string UserList() {
    std::ifstream in(SurfacesFolder() / "english" / "user_dic.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    return units;
  }
};

TEST_F(WesternLearningTest, TypingISentenceTwiceTeachesWhatTheDictionaryCanLearn) {
  const std::vector<std::u16string> sentence = {u"i", u"love", u"lisbon"};
  const int shippedLevel = LevelOf(u"lisbon");
  ASSERT_NE(shippedLevel, 255) << "the dictionary lacks the word";
  const std::vector<std::u16string> shippedAfterLove = BarAfter({u"i", u"love"}, u"");
  ASSERT_FALSE(shippedAfterLove.empty()) << "the recent words reach no next words";

  TypeWords(sentence);
  controller_->OnKey(&StaticKeys().enter, 0, 0);
  TypeWords(sentence);
  controller_->OnKey(&StaticKeys().enter, 0, 0);

  // Every commit learns the word twice (its input and its word key): 0 -> 1 -> 3, no further.
  EXPECT_EQ(LevelOf(u"lisbon"), shippedLevel < 3 ? 3 : shippedLevel);
  // The next words come from the dictionary's continuations, which learning leaves alone: the
  // bar after "love" offers Lisbon exactly when the shipped continuations did.
  const std::vector<std::u16string> afterLove = BarAfter({u"i", u"love"}, u"");
  EXPECT_EQ(afterLove, shippedAfterLove);
  EXPECT_EQ(Holds(afterLove, u"Lisbon"), Holds(shippedAfterLove, u"Lisbon"));

  // A word of one's own joins the user's words, is written to their list, and is offered once
  // four keys are typed (three keys search completions of at most six letters).
  ASSERT_EQ(LevelOf(u"skarvik"), 255);
  TypeWords({u"i", u"love", u"skarvik"});
  controller_->OnKey(&StaticKeys().enter, 0, 0);
  EXPECT_EQ(LevelOf(u"skarvik"), 4);
  EXPECT_NE(UserList().find(u"skarvik 4"), std::u16string::npos);
  const std::vector<std::u16string> afterSkar = BarAfter({u"i", u"love"}, u"skar");
  ASSERT_GE(afterSkar.size(), 3u);
  EXPECT_TRUE(Holds({afterSkar.begin(), afterSkar.begin() + 3}, u"skarvik")) << Utf16ToUtf8(afterSkar[1]);
}

}  // namespace
