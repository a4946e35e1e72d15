/*
 * Checks finding, overwriting, visiting order and removal through the trie's own methods, with
 * stored words listed as display form and level in the order they are visited.
 */
#include "engine/western/user_trie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

std::vector<std::string> WordsInOrder(const UserTrie& trie) {
  std::vector<std::string> words;
  trie.ForEachWord(
      [&](const UserTrie::Node& node) { words.push_back(node.display + " " + std::to_string(node.level)); });
  return words;
}

TEST(UserTrie, FindsOnlyWholeKeys) {
  UserTrie trie;
  trie.Insert("hello", "Hello", 4);
  ASSERT_TRUE(trie.Find("hello"));
  EXPECT_EQ(trie.Find("hello")->display, "Hello");
  // The node for "hell" exists as a step to "hello" but has an empty key; "hellos" fails at the
  // missing 's'.
  EXPECT_FALSE(trie.Find("hell"));
  EXPECT_FALSE(trie.Find("hellos"));
  EXPECT_FALSE(trie.Find(""));
}

TEST(UserTrie, InsertOverwritesAndIgnoresEmptyKeys) {
  UserTrie trie;
  trie.Insert("cat", "cat", 4);
  trie.Insert("cat", "Cat", 6);
  trie.Insert("", "x", 1);
  EXPECT_THAT(WordsInOrder(trie), ElementsAre("Cat 6"));
}

TEST(UserTrie, WritesParentsBeforeChildrenAndHighLettersFirst) {
  UserTrie trie;
  for (const char* word : {"b", "ab", "a", "\xE9t\xE9", "abc"}) trie.Insert(word, word, 4);
  // As a signed byte 0xE9 is -23, so that word comes before 'a' (97). "a" precedes "ab" although
  // it was inserted later.
  EXPECT_THAT(WordsInOrder(trie), ElementsAre("\xE9t\xE9 4", "a 4", "ab 4", "abc 4", "b 4"));
}

TEST(UserTrie, RemoveEmptiesTheWordAndKeepsTheWordsBelow) {
  UserTrie trie;
  trie.Insert("ab", "ab", 4);
  trie.Insert("abc", "abc", 5);
  const UserTrie::Node* node = trie.Find("ab");
  EXPECT_TRUE(trie.Remove("ab"));
  EXPECT_FALSE(trie.Remove("ab"));
  EXPECT_FALSE(trie.Find("ab"));
  EXPECT_THAT(WordsInOrder(trie), ElementsAre("abc 5"));
  trie.Insert("ab", "AB", 2);
  // Insert refills the emptied node instead of making a new one, so the address taken before the
  // removal still matches.
  EXPECT_EQ(trie.Find("ab"), node) << "nodes keep their address";
}

}  // namespace
