// The program as a person or a script runs it.

#include <gtest/gtest.h>

#include <string>

#include "host/device_program.h"
#include "platform/testing/temp_device_root.h"

namespace {

// The runs share one device root, so their order matters: playing the script and the first
// uninstall need the install, and its ASSERT ends the test early if that failed.
TEST(SkarlundDeviceTest, InstallsThenPlaysAScript) {
  TempDeviceRoot device("device-cli");
  const std::string root = "--root '" + device.Path().string() + "' ";
  ASSERT_EQ(RunDevice(root + "--answer 1002 --answer yes install '" HOST_TEST_PACKAGE "'").exitCode, 0);

  // The test keyboard's "hi" button is on the panel's left half.
  device.WriteHostFile("tap.script", "tap 100 550\nscreenshot \"" + device.Host("shot.png").string() +
                                         "\"\nexpect-text \"hi\"\n");
  const ProgramRun played = RunDevice(root + "play '" + device.Host("tap.script").string() + "'");
  EXPECT_EQ(played.exitCode, 0);
  EXPECT_EQ(played.output, "hi\n");
  EXPECT_TRUE(std::filesystem::exists(device.Host("shot.png")));

  // The second tap shows whether the script went on after the wrong expectation: had it run,
  // another "hi" would have been sent.
  device.WriteHostFile("wrong.script", "tap 100 550\nexpect-text \"ho\"\ntap 100 550\n");
  const ProgramRun failed = RunDevice(root + "play '" + device.Host("wrong.script").string() + "'");
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.output, "hi\n");  // the script stopped at the failed expectation

  EXPECT_EQ(RunDevice(root + "uninstall").exitCode, 0);
  // Nothing is installed any more, so the same command now fails with 1.
  EXPECT_EQ(RunDevice(root + "uninstall").exitCode, 1);
}

TEST(SkarlundDeviceTest, RefusesBadCommandLinesAndScripts) {
  TempDeviceRoot device("device-cli");
  const std::string root = "--root '" + device.Path().string() + "' ";
  // Code 2 is for input that cannot be run at all, here an unknown command, an unreadable script
  // line and a missing script, while a well-formed run that fails gives 1.
  EXPECT_EQ(RunDevice(root + "fly").exitCode, 2);
  device.WriteHostFile("bad.script", "tap here\n");
  EXPECT_EQ(RunDevice(root + "play '" + device.Host("bad.script").string() + "'").exitCode, 2);
  EXPECT_EQ(RunDevice(root + "play '" + device.Host("missing.script").string() + "'").exitCode, 2);
}

}  // namespace
