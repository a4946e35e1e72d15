// Choosing the surfaces a package installs: the list as given, the errors, the default.
#include "host/surface_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using ::testing::ElementsAre;

// Each row runs the parser once; the five-name row is one past the limit, and the row with an
// empty string shows that an empty list is not taken as "no choice".
TEST(ParseSurfaceList, TakesUpToFourDistinctNames) {
  struct Case {
    const char* list;
    std::vector<std::string> names;  // empty: refused, with the message below
    const char* error;
  } cases[] = {
      {"russian,english", {"russian", "english"}, ""},
      {"english,german,french,spanish", {"english", "german", "french", "spanish"}, ""},
      {"english,german,french,spanish,russian", {}, "at most 4 surfaces"},
      {"english,,german", {}, "none empty"},
      {"", {}, "none empty"},
      {"english,english", {}, "\"english\" twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<std::vector<std::string>> names = ParseSurfaceList(c.list, &error);
    // An accepted list has at least one name, so an empty vector can stand for a refusal and one
    // comparison serves both kinds of row.
    EXPECT_EQ(names.value_or(std::vector<std::string>()), c.names) << c.list;
    // For accepted rows the expected text is empty, which is a substring of anything, so only the
    // refused rows really test the message.
    EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.list;
  }
}

// Each test gets a fresh fixture, but within a test the report gathers the output of every call.
// Chosen reads the file list when called, so a test can replace it first.
class ChosenPackageFilesTest : public ::testing::Test {
 protected:
  std::optional<std::vector<std::u16string>> Chosen(std::optional<std::vector<std::string>> names) {
    return ChosenPackageFiles(files_, u"\\Program Files\\Skarlund", SurfaceChoice{std::move(names)}, report_);
  }

  // Covers a file outside the surfaces folder, one loose inside it, and a folder with two files;
  // german and spanish are absent although they are defaults.
  std::vector<std::u16string> files_ = {
      u"\\Program Files\\Skarlund\\skarlund.dll",
      u"\\Program Files\\Skarlund\\Surfaces\\Lorimbe.dll",
      u"\\Program Files\\Skarlund\\Surfaces\\chinese\\chs.img",
      u"\\Program Files\\Skarlund\\Surfaces\\english\\surface.data",
      u"\\Program Files\\Skarlund\\Surfaces\\french\\surface.data",
      u"\\Program Files\\Skarlund\\Surfaces\\russian\\surface.data",
      u"\\Program Files\\Skarlund\\Surfaces\\russian\\russian.img",
  };
  std::ostringstream report_;
};

TEST_F(ChosenPackageFilesTest, KeepsTheChosenSurfaceFoldersAndEverythingElse) {
  // ElementsAre also checks the order: english comes before russian as in the package, though the
  // choice names russian first.
  EXPECT_THAT(Chosen(std::vector<std::string>{"russian", "english"}).value_or(std::vector<std::u16string>()),
              ElementsAre(u"\\Program Files\\Skarlund\\skarlund.dll",
                          u"\\Program Files\\Skarlund\\Surfaces\\Lorimbe.dll",
                          u"\\Program Files\\Skarlund\\Surfaces\\english\\surface.data",
                          u"\\Program Files\\Skarlund\\Surfaces\\russian\\surface.data",
                          u"\\Program Files\\Skarlund\\Surfaces\\russian\\russian.img"));
}

// chinese and russian go because they are not defaults, and the missing german and spanish raise
// no error.
TEST_F(ChosenPackageFilesTest, WithoutAChoiceTakesTheDefaultsThePackageHolds) {
  EXPECT_THAT(Chosen(std::nullopt).value_or(std::vector<std::u16string>()),
              ElementsAre(u"\\Program Files\\Skarlund\\skarlund.dll",
                          u"\\Program Files\\Skarlund\\Surfaces\\Lorimbe.dll",
                          u"\\Program Files\\Skarlund\\Surfaces\\english\\surface.data",
                          u"\\Program Files\\Skarlund\\Surfaces\\french\\surface.data"));
}

TEST_F(ChosenPackageFilesTest, RefusesANameThePackageDoesNotHold) {
  // One unknown name refuses the whole choice, even though english is held.
  EXPECT_FALSE(Chosen(std::vector<std::string>{"english", "klingon"}));
  EXPECT_EQ(report_.str(),
            "the package has no surface \"klingon\"; it has chinese, english, french, russian\n");
}

TEST_F(ChosenPackageFilesTest, LeavesAPackageWithoutSurfacesAsItIs) {
  files_ = {u"\\Program Files\\Skarlund\\skarlund.dll", u"\\Program Files\\Skarlund\\Marquint.dll"};
  EXPECT_EQ(Chosen(std::nullopt), files_);
  EXPECT_FALSE(Chosen(std::vector<std::string>{"english"}));
  // Both calls write to the same report, so this exact text also shows that the call without a
  // choice reported nothing.
  EXPECT_EQ(report_.str(), "the package has no surface \"english\"; it has none\n");
}

}  // namespace
