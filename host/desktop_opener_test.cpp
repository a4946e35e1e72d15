/*
 * Checks DesktopAddress against a temporary device root, with a table of device addresses and the
 * result expected for each.
 */
#include "host/desktop_opener.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths/device_path.h"
#include "platform/testing/temp_device_root.h"
#include "platform/text/utf16.h"

namespace {

TEST(DesktopOpenerTest, DevicePagesBecomeHostPathsAndWebAddressesStay) {
  TempDeviceRoot root("opener");
  // The device root is a relative folder here, as scripts/run gives it; the page's address is
  // absolute all the same.
  const std::filesystem::path folder = std::filesystem::relative(root.Path());
  SetDeviceRoot(folder.string());
  // Built from the absolute, normalized folder, as DesktopAddress does it; the temporary folder's
  // own name is expected to need no escapes.
  const std::string inside = "file://" + std::filesystem::absolute(folder).lexically_normal().string() +
                             "/Program%20Files/Skarlund/Skarlund4Help.htm";
  // The web address with %26 shows that such addresses pass undecoded. The refused file pages have
  // an escape without digits, one with non-hex digits, an empty path, and a path that climbs above
  // the root.
  const struct {
    std::u16string_view address;
    std::optional<std::string> desktop;
  } cases[] = {
      {u"file:///Program%20Files/Skarlund/Skarlund4Help.htm", inside},
      {u"https://updates.example/updateservice.aspx?a%26b=1;",
       "https://updates.example/updateservice.aspx?a%26b=1;"},
      {u"http://host/", "http://host/"},
      {u"file:///Program%20Files/Skarlund/%", std::nullopt},
      {u"file:///Program%20Files/%zz", std::nullopt},
      {u"file://", std::nullopt},
      {u"javascript:alert(1)", std::nullopt},
      {u"--help", std::nullopt},
      {u"/etc/passwd", std::nullopt},
      {u"file:///../../etc/passwd", std::nullopt},
  };
  // The streamed address tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(DesktopAddress(c.address), c.desktop) << Utf16ToUtf8(c.address);
}

}  // namespace
