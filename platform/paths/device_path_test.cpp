/*
 * Checks the path mapping in both directions against real folders, because case matching depends
 * on what is on disk. The fixture creates one nested folder tree under root_, and expected host
 * paths are built from root_ too.
 */
#include "platform/paths/device_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/device_root_test.h"

namespace fs = std::filesystem;

class DevicePathTest : public DeviceRootTest {
 protected:
  void SetUp() override { fs::create_directories(root_ / "Program Files" / "Skarlund" / "Surfaces"); }
};

TEST_F(DevicePathTest, BothSeparatorsAndAnyCaseReachTheSameFolder) {
  const std::string expected = (root_ / "Program Files" / "Skarlund" / "Surfaces").string();
  for (const char16_t* path : {u"\\Program Files\\Skarlund\\Surfaces", u"/program files/SKARLUND/surfaces",
                               u"\\Program Files/Skarlund\\\\Surfaces\\", u"\\Program Files\\.\\Skarlund\\Surfaces"}) {
    EXPECT_EQ(DeviceToHostPath(path), expected);
  }
}

TEST_F(DevicePathTest, MissingComponentsKeepTheirSpelling) {
  EXPECT_EQ(DeviceToHostPath(u"\\Program Files\\Skarlund\\New.txt"),
            (root_ / "Program Files" / "Skarlund" / "New.txt").string());
}

TEST_F(DevicePathTest, PathsThatLeaveTheRootAreRefused) {
  EXPECT_EQ(DeviceToHostPath(u"\\..\\etc\\passwd"), std::nullopt);
  EXPECT_EQ(DeviceToHostPath(u"\\Windows\\..\\..\\x"), std::nullopt);
  // The explicit length of 4 keeps the NUL and the "b" after it; as a plain literal the path would
  // end at "\a".
  EXPECT_EQ(DeviceToHostPath(std::u16string(u"\\a\0b", 4)), std::nullopt);
  // The fixture creates no Windows folder: ".." cancels the component as text, so it need not
  // exist.
  EXPECT_EQ(DeviceToHostPath(u"\\Windows\\..\\x"), (root_ / "x").string());
}

TEST_F(DevicePathTest, HostPathsInsideTheRootMapBack) {
  EXPECT_EQ(HostToDevicePath((root_ / "Program Files" / "Skarlund").string()), u"\\Program Files\\Skarlund");
  EXPECT_EQ(HostToDevicePath(root_.string()), u"\\");
  EXPECT_EQ(HostToDevicePath("/elsewhere/file"), std::nullopt);
  // A sibling whose name merely begins with the root's name is outside it.
  EXPECT_EQ(HostToDevicePath(root_.string() + "x/file"), std::nullopt);
}
