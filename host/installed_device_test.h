#pragma once
// Test fixture: a device root of its own, a virtual clock and the scripted host services, with
// the test package (test_modules/) ready to install.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/package_installer.h"
#include "host/test_modules/test_module_ids.h"
#include "platform/clock/real_clock.h"
#include "platform/clock/virtual_clock.h"
#include "platform/screen/screen.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/device_root_test.h"

class InstalledDeviceTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0);
    InstallClock(clock_);
  }
  void TearDown() override { InstallClock(std::make_shared<RealClock>()); }

  // Installs the test package, answering the setup library's questions: VGA, after a first
  // refused confirmation of QVGA. The report is kept.
  bool InstallTestPackage() {
    host_.AnswerChoiceDialogs({1001, 1002});
    host_.AnswerMessageBoxes({IDNO, IDYES});
    return InstallPackage(HOST_TEST_PACKAGE, report_);
  }
  std::string SetupLog() const { return ReadHostFile("Windows/setup.log"); }

  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>(1000);
  RecordingHostServices host_;
  std::ostringstream report_;
};
