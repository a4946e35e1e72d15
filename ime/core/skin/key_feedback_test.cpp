/*
 * Checks the calls that key feedback makes on recording doubles for the sound service and the
 * vibration motor, with a virtual clock so that the pulse's length can be read exactly and no real
 * time passes.
 */
#include "ime/core/skin/key_feedback.h"

#include <gtest/gtest.h>

#include "ime/core/skin/skin_test_support.h"
#include "platform/clock/virtual_clock.h"
#include "platform/services/recording_host_services.h"
#include "platform/sound/recording_vibration_device.h"

namespace {

using Sound = RecordingHostServices::Sound;
using Request = RecordingVibrationDevice::Request;

class KeyFeedbackTest : public SkinDeviceTest {
 protected:
  void SetUp() override {
    SkinDeviceTest::SetUp();
    for (const char* sound : {"kbvoice.wav", "slide.wav", "option.wav"})
      root_.WriteHostFile(std::string(kInstallFolder) + "/Surfaces/" + sound, "RIFF");
    InstallClock(clock_);
  }
  void TearDown() override {
    InstallClock(previousClock_);
    SkinDeviceTest::TearDown();
  }

  // Taken while the fixture is constructed, before SetUp installs clock_, so that TearDown can put
  // the earlier clock back.
  std::shared_ptr<Clock> previousClock_ = CurrentClock();
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>(1000);
  RecordingHostServices host_;
  ConfigStore config_;
};

// The entry with an empty name that opens each list is the stop call, which is made even with
// sound off.
TEST_F(KeyFeedbackTest, SoundsOnlyWhenSoundIsOnAndStopsTheLastOneFirst) {
  const struct {
    int soundEffects;
    int kind;
    std::vector<Sound> played;
  } cases[] = {
      {0, kKeySound, {{u"", false}}},
      {1, kKeySound, {{u"", false}, {u"\\Program Files\\Skarlund\\Surfaces\\kbvoice.wav", false}}},
      {1, kSlideSound, {{u"", false}, {u"\\Program Files\\Skarlund\\Surfaces\\slide.wav", false}}},
      {1, kOptionSound, {{u"", false}, {u"\\Program Files\\Skarlund\\Surfaces\\option.wav", false}}},
  };
  for (const auto& c : cases) {
    // A new recorder for each case keeps the sounds of earlier cases out of the comparison.
    RecordingHostServices host;
    config_.Settings.SoundEffects = c.soundEffects;
    PlayFeedbackSound(c.kind, config_);
    EXPECT_EQ(host.Sounds(), c.played) << "sound " << c.soundEffects << ", kind " << c.kind;
  }
}

TEST_F(KeyFeedbackTest, VibratesOnePulseOf65MillisecondsWhenVibrationIsOn) {
  RecordingVibrationDevice motor;
  config_.Settings.Vibration = 0;
  PlayFeedbackSound(kKeySound, config_);
  EXPECT_TRUE(motor.Requests().empty());

  config_.Settings.SoundEffects = 0;
  config_.Settings.Vibration = 1;
  PlayFeedbackSound(kKeySound, config_);
  // The clock starts at 1000 and only the 65 ms sleep moves it, so the stop comes at 1065.
  EXPECT_EQ(motor.Requests(),
            (std::vector<Request>{{IOCTL_VIBRATION_START, 1000}, {IOCTL_VIBRATION_STOP, 1065}}))
      << "the pulse follows even with sound off";
}

TEST_F(KeyFeedbackTest, AMotorThatIsMissingOrRefusesGivesNoPulse) {
  config_.Settings.Vibration = 1;
  Vibrate(config_);  // no motor at all
  EXPECT_EQ(clock_->Now(), 1000u) << "no pause without a motor";

  RecordingVibrationDevice motor;
  motor.Refuse(true);
  Vibrate(config_);
  // The refused start is still recorded, but no stop follows it.
  EXPECT_EQ(motor.Requests(), (std::vector<Request>{{IOCTL_VIBRATION_START, 1000}})) << "no stop, no pause";
}

TEST_F(KeyFeedbackTest, ASurfacesFolderTooLongForAPathPlaysNothing) {
  config_.Settings.SoundEffects = 1;
  // The folder has 1 + 255 + 1 = 257 units and "kbvoice.wav" adds 11, which makes 268, over the
  // MAX_PATH of 260. Only the stop call remains.
  AssignSettingText(config_.SurfacesFolder, u"\\" + std::u16string(255, u'f') + u"\\");
  PlayFeedbackSound(kKeySound, config_);
  EXPECT_EQ(host_.Sounds(), (std::vector<Sound>{{u"", false}}));
}

}  // namespace
