/*
 * Tests ParseDeviceOptions on command lines it accepts, comparing the fields they fill, and on a
 * table of lines it must refuse with UsageError.
 */
#include "host/device_options.h"

#include <gtest/gtest.h>

#include "platform/services/message_box.h"

namespace {

TEST(DeviceOptionsTest, ReadsScreenRootAndAnswers) {
  const DeviceOptions options =
      ParseDeviceOptions({"--root", "/tmp/device", "--screen", "qvga", "--landscape", "--trace", "--answer",
                          "no", "--answer", "yes", "--answer", "1002", "play", "s"});
  EXPECT_EQ(options.root, "/tmp/device");
  EXPECT_EQ(options.width, 240);
  EXPECT_EQ(options.height, 320);
  EXPECT_TRUE(options.landscape);
  EXPECT_TRUE(options.trace);
  // Named buttons and dialog numbers share one list in command-line order, since the questions use
  // them up in that order.
  EXPECT_EQ(options.answers, (std::vector<int>{IDNO, IDYES, 1002}));
  EXPECT_EQ(options.command, "play");
  EXPECT_EQ(options.arguments, std::vector<std::string>{"s"});

  // A width above the height is accepted as given. Without --root the option stays empty, which
  // leaves the choice to the platform's default.
  const DeviceOptions sized = ParseDeviceOptions({"--screen", "800x480", "uninstall"});
  EXPECT_EQ(sized.width, 800);
  EXPECT_EQ(sized.height, 480);
  EXPECT_FALSE(sized.root);
  EXPECT_FALSE(sized.trace);

  // A window that installs a package first, with the surfaces chosen.
  const DeviceOptions installing = ParseDeviceOptions({"--surfaces", "russian,english", "run", "package"});
  EXPECT_EQ(installing.arguments, std::vector<std::string>{"package"});
  // The surfaces keep the order in which they were typed.
  EXPECT_EQ(installing.surfaces, (std::vector<std::string>{"russian", "english"}));
}

TEST(DeviceOptionsTest, RefusesWhatItCannotUse) {
  // The screen cases cover a side below 1, a missing x and a second x. A zoom of 9 is one above
  // the limit, --root ends the line without its value, and --surfaces stands with a run that has
  // no package.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"fly"},
                                             {"play"},
                                             {"install", "a", "b"},
                                             {"run", "package", "extra"},
                                             {"--screen", "0x480", "run"},
                                             {"--screen", "480", "run"},
                                             {"--screen", "480x640x2", "run"},
                                             {"--zoom", "9", "run"},
                                             {"--answer", "maybe", "run"},
                                             {"--answer", "-3", "run"},
                                             {"--root"},
                                             {"--surfaces", "english", "run"},
                                             {"--colour", "run"}}) {
    // Printing the arguments shows which command line was accepted by mistake.
    EXPECT_THROW(ParseDeviceOptions(arguments), UsageError) << testing::PrintToString(arguments);
  }
}

}  // namespace
