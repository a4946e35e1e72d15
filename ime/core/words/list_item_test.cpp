/*
 * Checks which text an entry displays, what each constructor fills in by itself, and that the
 * numbers behind the kinds stay put. The entries are built directly, and only the Set test needs a
 * real key object.
 */
#include "ime/core/words/list_item.h"

#include <gtest/gtest.h>

#include "ime/core/keys/char_key_registry.h"

TEST(ListItem, CandidateEntryShowsItsReadingElseItsWord) {
  const ListItem plain(u"hello", u"", 0, 1, ListItemKind::kCandidateList);
  EXPECT_EQ(plain.DisplayText(), u"hello");
  const ListItem withReading(u"你好", u"nihao", 3, 0, ListItemKind::kCandidateList);
  EXPECT_EQ(withReading.DisplayText(), u"nihao");
  EXPECT_EQ(withReading.label, u"你好");
  EXPECT_EQ(withReading.id, 3);
  EXPECT_EQ(withReading.kind, ListItemKind::kCandidateList);
}

TEST(ListItem, QuestionCarriesItsExtraTextAsAPlainEntry) {
  // A text as third argument selects the constructor that takes no value or kind, so 0 and kPlain
  // are its own choice.
  const ListItem question(u"word", u"Save this new word", u"reading", 0);
  EXPECT_EQ(question.DisplayText(), u"Save this new word");
  EXPECT_EQ(question.extra, u"reading");
  EXPECT_EQ(question.kind, ListItemKind::kPlain);
  EXPECT_EQ(question.value, 0);
  EXPECT_EQ(question.key, nullptr);
}

TEST(ListItem, SetReplacesEverythingAndDropsTheKey) {
  ListItem item;
  // A key is put in first; otherwise the null check at the end would pass even if Set left the
  // field alone.
  item.key = CharKeyRegistry::KeyForChar(u'a', 0);
  item.Set(u"English", u"", 2, 1, ListItemKind::kLanguageMenu, u"x");
  EXPECT_EQ(item.label, u"English");
  EXPECT_EQ(item.text, u"");
  EXPECT_EQ(item.extra, u"x");
  EXPECT_EQ(item.id, 2);
  EXPECT_EQ(item.value, 1);
  EXPECT_EQ(item.kind, ListItemKind::kLanguageMenu);
  EXPECT_EQ(item.key, nullptr);
}

TEST(ListItem, KindsKeepTheirValues) {
  // The numbers are written out again so that reordering or renumbering the enum fails here.
  const std::pair<ListItemKind, int> kinds[] = {
      {ListItemKind::kPlain, 0},
      {ListItemKind::kLanguageMenu, 1},
      {ListItemKind::kCommandSlotMenu, 2},
      {ListItemKind::kSentenceSlotMenu, 3},
      {ListItemKind::kWordMenu, 85},
      {ListItemKind::kCandidateList, 4069},
      {ListItemKind::kCompletionList, 13536},
  };
  for (auto [kind, value] : kinds) EXPECT_EQ(static_cast<int>(kind), value);
}
