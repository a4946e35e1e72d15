// The probe's Chinese commands against the build's device tree, and the scoring of a test set.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/probe/pinyin_test_set.h"
#include "tools/probe/probe_command.h"

namespace {

using ::testing::HasSubstr;

TEST(PinyinTestSet, ReadsTheLinesOfPinyinAndHanzi) {
  // Two of the lines survive: the carriage return is stripped from the first, and the last needs
  // no newline. The empty line, the one without a tab and the one with capitals in its pinyin are
  // dropped.
  const std::vector<PinyinTestLine> lines =
      ParsePinyinTestSet("nihao\t你好\r\n\nbad line\nNiHao\t你好\nzaijian\t再见");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pinyin, "nihao");
  EXPECT_EQ(lines[0].hanzi, u"你好");
  EXPECT_EQ(lines[1].hanzi, u"再见");
}

TEST(PinyinTestSet, CountsTheCharactersAConversionHasRight) {
  struct Case {
    std::u16string got, want;
    std::size_t right;
  };
  // A wrong, a missing and an extra character each cost one of the two; the count stops at 0 even
  // when the conversion is twice as long as wanted.
  for (const Case& c : {Case{u"你好", u"你好", 2}, Case{u"拟好", u"你好", 1}, Case{u"你", u"你好", 1},
                        Case{u"你好吗", u"你好", 1}, Case{u"", u"你好", 0}, Case{u"再见再见", u"你好", 0}}) {
    EXPECT_EQ(CharactersRight(c.got, c.want), c.right);
  }
  ConversionScore score;
  EXPECT_TRUE(score.AddSentence(u"你好", u"你好"));
  EXPECT_FALSE(score.AddSentence(u"拟好", u"你好"));
  score.AddKey(0.5);
  score.AddKey(1.5);
  EXPECT_EQ(score.sentencesRight, 1u);
  // Two characters right in the first sentence and one in the second: 3 of 4.
  EXPECT_DOUBLE_EQ(score.CharacterAccuracy(), 0.75);
  EXPECT_DOUBLE_EQ(score.MeanMsPerKey(), 1.0);
  EXPECT_DOUBLE_EQ(score.worstMs, 1.5);
}

TEST(ChineseProbeCommandTest, ConvertsPinyinKeyByKey) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunProbeCommand({"--surface", "chinese", "--no-correction", "convert", "nihaoshijie"}, out, err),
            0)
      << err.str();
  // The line printed after the third key, which shows that the steps before the full pinyin are
  // reported too.
  EXPECT_THAT(out.str(), HasSubstr("  nih "));
  // Each candidate is printed after a space, so the space behind this one means that another
  // follows it.
  EXPECT_THAT(out.str(), HasSubstr(" 你好世界 "));
}

TEST(ChineseProbeCommandTest, ScoresATestSet) {
  // The process id keeps test runs at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("pinyin-" + std::to_string(::getpid()) + ".tsv");
  // One pinyin with two different answers: the engine's conversion matches the first line and
  // misses the second by one character, hence 1 of 2 sentences and 3 of 4 characters. The
  // temporary stream closes at the end of the statement, so the text is on disk before the command
  // reads it.
  std::ofstream(file) << "nihao\t你好\nnihao\t拟好\n";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(
      RunProbeCommand({"--surface", "chinese", "--no-correction", "pinyin-test", file.string()}, out, err), 0)
      << err.str();
  std::filesystem::remove(file);
  EXPECT_THAT(out.str(), HasSubstr("  nihao  拟好  got 你好\n"));
  EXPECT_THAT(out.str(), HasSubstr("sentences right    1 of 2\n"));
  EXPECT_THAT(out.str(), HasSubstr("character accuracy 0.750\n"));
  // The file was removed above, so the same path now gives the exit code for an unreadable file; a
  // missing argument gives 2 instead.
  EXPECT_EQ(RunProbeCommand({"--surface", "chinese", "pinyin-test", file.string()}, out, err), 1);
  EXPECT_EQ(RunProbeCommand({"--surface", "chinese", "pinyin-test"}, out, err), 2);
}

}  // namespace
