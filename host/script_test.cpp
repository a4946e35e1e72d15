/*
 * Checks ParseScript from the outside, through the commands it returns and the exact messages it
 * throws. One test reads a long valid script, one checks the decoding of text, and a table pairs
 * bad scripts with their messages, so rewording a message in the parser means changing the table
 * too.
 */
#include "host/script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommand) {
  const std::vector<ScriptCommand> commands = ParseScript(
      "# a demo\n"
      "tap 120 500\n"
      "tap 10 20 1s   # a long press\n"
      "\n"
      "slide 100 500 -> 100 440 -> 60 440 150ms\n"
      "down 1 2\r\n"
      "move -3 4\n"
      "up 5 6\n"
      "wait 1000\n"
      "rotate 270\n"
      "options\n"
      "hide-panel\n"
      "show-panel\n"
      "screenshot \"out dir/shot.png\"\n"
      "expect-text \"hello \\\"\\\\\\n\\t\\\"\"\n");
  // An ASSERT, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(commands.size(), 13u);
  EXPECT_EQ(commands[0].kind, Kind::Tap);
  EXPECT_EQ(commands[0].line, 2);
  EXPECT_EQ(commands[0].points[0].x, 120);
  EXPECT_EQ(commands[0].points[0].y, 500);
  // The first tap names no duration and gets the default.
  EXPECT_EQ(commands[0].milliseconds, 50u);
  EXPECT_EQ(commands[1].milliseconds, 1000u);
  EXPECT_EQ(commands[2].kind, Kind::Slide);
  EXPECT_EQ(commands[2].line, 5);
  ASSERT_EQ(commands[2].points.size(), 3u);
  EXPECT_EQ(commands[2].points[2].x, 60);
  EXPECT_EQ(commands[2].milliseconds, 150u);
  EXPECT_EQ(commands[3].kind, Kind::Down);
  EXPECT_EQ(commands[4].points[0].x, -3);
  EXPECT_EQ(commands[5].kind, Kind::Up);
  EXPECT_EQ(commands[6].milliseconds, 1000u);
  EXPECT_EQ(commands[7].kind, Kind::Rotate);
  EXPECT_EQ(commands[7].degrees, 270);
  EXPECT_EQ(commands[8].kind, Kind::Options);
  EXPECT_EQ(commands[9].kind, Kind::HidePanel);
  EXPECT_EQ(commands[10].kind, Kind::ShowPanel);
  EXPECT_EQ(commands[11].file, "out dir/shot.png");
  // Two layers of escapes are undone here, the compiler's and then the script's, leaving a quote,
  // a backslash, a newline, a tab and a quote after "hello ".
  EXPECT_EQ(commands[12].text, u"hello \"\\\n\t\"");
}

TEST(ScriptTest, ExpectedTextIsUtf8) {
  // Six UTF-8 bytes become two UTF-16 units.
  EXPECT_EQ(ParseScript("expect-text \"\xE4\xBD\xA0\xE5\xA5\xBD\"")[0].text, u"你好");
}

// The case with "wait 5" before the bad tap shows that the count moves on.
TEST(ScriptTest, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap 1", "line 1: missing a coordinate"},
      {"wait 5\ntap x 2", "line 2: \"x\" is no coordinate"},
      {"tap 1 2 3 4", "line 1: unexpected \"4\""},
      {"tap 99999 2", "line 1: \"99999\" is no coordinate"},
      {"slide 1 2 100ms", "line 1: a slide needs \"->\" and a second point"},
      {"slide 1 2 -> 3 4", "line 1: missing a duration"},
      {"wait -5", "line 1: \"-5\" is no duration (milliseconds, or seconds with \"s\")"},
      {"wait 999999999s", "line 1: \"999999999\" is no duration (milliseconds, or seconds with \"s\")"},
      {"expect-text \"open", "line 1: the quoted text has no closing quote"},
      {"expect-text \"\\q\"", "line 1: unknown escape \\q"},
      {"\"tap\" 1 2", "line 1: a line starts with a command, not a quoted text"},
      {"jump 1 2", "line 1: unknown command \"jump\""},
      {"rotate 45", "line 1: \"45\" is no rotation (0, 90, 180 or 270)"},
      {"options now", "line 1: unexpected \"now\""},
  };
  for (const auto& [script, message] : cases) {
    try {
      ParseScript(script);
      // Does not throw, so the remaining cases still run.
      ADD_FAILURE() << script << " was accepted";
    } catch (const ScriptError& error) {
      EXPECT_STREQ(error.what(), message) << script;
    }
  }
}

}  // namespace
