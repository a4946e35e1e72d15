/*
 * Runs PlaySoundW and the vibration requests against recorders that take the place of the host and
 * the motor, then compares what they recorded. The sound tests need a device root with a real file
 * in it, since PlaySoundW looks the path up first. The vibration tests run on a virtual clock, so
 * ticks can be compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/clock/real_clock.h"
#include "platform/clock/virtual_clock.h"
#include "platform/devices/stream_devices.h"
#include "platform/files/files.h"
#include "platform/services/recording_host_services.h"
#include "platform/sound/play_sound.h"
#include "platform/sound/recording_vibration_device.h"
#include "platform/testing/device_root_test.h"

namespace {

using Sound = RecordingHostServices::Sound;

class PlaySoundTest : public DeviceRootTest {
 protected:
  // Four bytes are enough: PlaySoundW looks only at the file's attributes, and the recorder keeps
  // the path without opening it.
  void SetUp() override { WriteHostFile("Sounds/click.wav", "RIFF"); }
  RecordingHostServices host_;
};

TEST_F(PlaySoundTest, PlaysFilesAndStopsThroughTheHost) {
  EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
  EXPECT_TRUE(PlaySoundW(u"\\sounds\\CLICK.wav", nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_TRUE(PlaySoundW(u"\\Sounds\\click.wav", nullptr, SND_FILENAME));
  EXPECT_EQ(
      host_.Sounds(),
      (std::vector<Sound>{{u"", false}, {u"\\sounds\\CLICK.wav", false}, {u"\\Sounds\\click.wav", true}}));
}

TEST_F(PlaySoundTest, WhatCannotBePlayedIsSilent) {
  EXPECT_FALSE(PlaySoundW(u"\\Sounds\\missing.wav", nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(PlaySoundW(u"\\Sounds", nullptr, SND_FILENAME | SND_ASYNC));
  // Without SND_FILENAME the call ends before any file lookup, hence the different error.
  EXPECT_FALSE(PlaySoundW(u"SystemAsterisk", nullptr, SND_ASYNC));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_TRUE(host_.Sounds().empty());
}

// One pulse as the keyboard gives it: start, a pause, stop.
bool Pulse(DWORD pause) {
  HANDLE motor = CreateFileW(kVibrationDeviceName, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (motor == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const bool started =
      DeviceIoControl(motor, IOCTL_VIBRATION_START, nullptr, 0, nullptr, 0, &returned, nullptr);
  // A refused start skips the pause and the stop, but the handle is still closed.
  if (started) {
    Sleep(pause);
    DeviceIoControl(motor, IOCTL_VIBRATION_STOP, nullptr, 0, nullptr, 0, &returned, nullptr);
  }
  CloseHandle(motor);
  return started;
}

class VibrationTest : public ::testing::Test {
 protected:
  VibrationTest() { InstallClock(clock_); }
  // Puts a real clock back, so that later tests do not run on the virtual one.
  ~VibrationTest() override { InstallClock(std::make_shared<RealClock>()); }
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>(1000);
};

TEST_F(VibrationTest, NoMotorUnlessTheHostProvidesOne) {
  EXPECT_FALSE(Pulse(65));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(VibrationTest, TheRecordingMotorRecordsEachPulseOnTheDeviceClock) {
  using Request = RecordingVibrationDevice::Request;
  {
    RecordingVibrationDevice motor;
    EXPECT_TRUE(Pulse(65));
    EXPECT_EQ(motor.Requests(),
              (std::vector<Request>{{IOCTL_VIBRATION_START, 1000}, {IOCTL_VIBRATION_STOP, 1065}}));
    motor.Refuse(true);
    EXPECT_FALSE(Pulse(65));
    // Two requests from the first pulse, plus the refused start, which the motor records before it
    // refuses.
    EXPECT_EQ(motor.Requests().size(), 3u) << "a refused start is not stopped";
  }
  EXPECT_FALSE(Pulse(65)) << "the motor leaves with its recorder";
}

}  // namespace
