/*
 * Tests the source format in both directions: one text with every kind of field is read and
 * written back, and a table of bad lines is checked for the message each one raises.
 */
#include "tools/dictbuild/source_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

TEST(SourceText, ReadsEveryFieldAndWritesItBack) {
  // The doubled backslashes put the escapes themselves into the text, so Unescape has to turn \x01
  // and \xE9 into bytes. The last check compares words, not text, since the comment and the blank
  // line are not written back.
  const std::string text =
      "# comment\n\ndont\t5\tform:don't\tv1:donts\tn3:know\tn2:\\x01 "
      "it\nback\\\\slash\t0\tlow:17\ncaf\\xE9\t3\n";
  const std::vector<SourceWord> words = ReadSourceText(text, "t");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].key, "dont");
  EXPECT_EQ(words[0].level, 5);
  EXPECT_EQ(words[0].forms, std::vector<std::string>{"don't"});
  EXPECT_EQ(words[0].variants, (std::vector<TaggedString>{{1, "donts"}}));
  EXPECT_EQ(words[0].continuations, (std::vector<TaggedString>{{3, "know"}, {2, "\x01 it"}}));
  EXPECT_EQ(words[1].key, "back\\slash");
  EXPECT_EQ(words[1].lowBits, 17);
  EXPECT_EQ(words[2].key, "caf\xE9");
  EXPECT_EQ(ReadSourceText(WriteSourceText(words), "again"), words);
}

TEST(SourceText, RefusalsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ok\t1\nbad\n", "t:2: a word needs a level"},
      {"ok\t1\nbad\t9\n", "t:2: the level 9"},
      {"ok\t1\n\nok\t2\n", "t:3: the word \"ok\" was already given on line 1"},
      {"new york\t4\n", "t:1: the word holds the byte 0x20"},
      {"x\t1\tcolour:red\n", "t:1: unknown field \"colour\""},
      {"x\\q\t1\n", "t:1: a backslash"},
      {std::string(36, 'a') + "\t1\n", "t:1: the word has 36 letters"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      ReadSourceText(text, "t");
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

}  // namespace
