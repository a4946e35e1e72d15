/*
 * Checks the cutting and quoting of command lines, first against fixed cases and then against each
 * other, and the start of a program through a recording host. The host's records show what would
 * have been run, so no real program starts.
 */
#include "platform/services/process_launch.h"

#include <gtest/gtest.h>

#include "platform/base/kernel_objects.h"
#include "platform/services/recording_host_services.h"

namespace {

using Arguments = std::vector<std::u16string>;

TEST(CommandLine, SplitsByTheDeviceRules) {
  // Read the lines without their C++ escapes: a\\"b c" has two backslashes before a quote, which
  // give one backslash and open the quoted part, so the result is a\b c.
  const struct {
    std::u16string_view line;
    Arguments arguments;
  } cases[] = {
      {u"", {}},
      {u"  a   b\t", {u"a", u"b"}},
      {u"\"\\Program Files\\Skarlund\\help.htm\"", {u"\\Program Files\\Skarlund\\help.htm"}},
      {u"a\"b c\"d", {u"ab cd"}},
      {u"\"\"", {u""}},
      {u"a\\\\\"b c\"", {u"a\\b c"}},
      {u"a\\\"b", {u"a\"b"}},
      {u"a\\\\b", {u"a\\\\b"}},
      {u"x; rm -rf / | cat", {u"x;", u"rm", u"-rf", u"/", u"|", u"cat"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << Utf16ToUtf8(c.line);
}

TEST(CommandLine, AQuotedArgumentComesBackWhole) {
  // The hard cases are the empty argument, which needs its quotes to exist at all, and a backslash
  // at the end, which must be doubled or it would turn the closing quote into a literal one.
  for (std::u16string_view argument :
       {u"", u"plain", u"with blanks", u"quote\"inside", u"ends in\\", u"\\\\\"mixed\\\" $(x) `y` ;&|",
        u"https://host/updateservice.aspx?A=1;&B=-2;"}) {
    EXPECT_EQ(SplitCommandLine(QuoteCommandLineArgument(argument)), Arguments{std::u16string(argument)})
        << Utf16ToUtf8(argument);
  }
}

TEST(CreateProcess, HandsTheArgumentsToTheHostAsTheyStand) {
  RecordingHostServices host;
  PROCESS_INFORMATION information{};
  // The blanks and the semicolon must arrive inside a single argument.
  const std::u16string line = QuoteCommandLineArgument(u"a b; touch /tmp/x");
  ASSERT_TRUE(CreateProcessW(u"\\windows\\iexplore.exe", line.c_str(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, nullptr, &information));
  using Program = RecordingHostServices::StartedProgram;
  EXPECT_EQ(host.StartedPrograms(),
            (std::vector<Program>{{u"\\windows\\iexplore.exe", {u"a b; touch /tmp/x"}}}));
  EXPECT_EQ(information.hThread, nullptr);
  EXPECT_TRUE(CloseHandle(information.hProcess));
  // The first close ended the handle, so the second must fail.
  EXPECT_FALSE(CloseHandle(information.hProcess));
}

TEST(CreateProcess, FailsWhenTheProgramCannotStartOrIsAskedWhatItCannotDo) {
  RecordingHostServices host;
  host.SetProgramsStart(false);
  PROCESS_INFORMATION information{};
  EXPECT_FALSE(CreateProcessW(u"\\windows\\iexplore.exe", u"page", nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, nullptr, &information));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  host.SetProgramsStart(true);
  // A missing program name and inherited handles are both refused before the host is asked,
  // although it would start programs again.
  EXPECT_FALSE(
      CreateProcessW(nullptr, u"page", nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &information));
  EXPECT_FALSE(CreateProcessW(u"\\windows\\iexplore.exe", u"page", nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, nullptr, &information));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The one record is the first call: the host notes a request even when it is told to fail it.
  EXPECT_EQ(host.StartedPrograms().size(), 1u);
}

}  // namespace
