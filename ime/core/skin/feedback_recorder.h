#pragma once
// For tests of what presses sound like: turns the key sounds on, puts the three sounds in a
// surfaces folder of the current device root, and records what plays.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_text.h"
#include "ime/core/skin/key_feedback.h"
#include "platform/paths/device_path.h"
#include "platform/services/recording_host_services.h"

class FeedbackRecorder {
 public:
  explicit FeedbackRecorder(ConfigStore& config = *ConfigStore::Instance()) {
    config.Settings.SoundEffects = 1;
    AssignSettingText(config.SurfacesFolder, u"\\Surfaces\\");
    std::filesystem::create_directories(DeviceRoot() + "/Surfaces");
    for (const char* sound : {"kbvoice.wav", "slide.wav", "option.wav"})
      std::ofstream(DeviceRoot() + "/Surfaces/" + sound) << "RIFF";
  }

  // Everything else the device was asked for meanwhile: beeps, debug output...
  RecordingHostServices& Services() { return services_; }

  // How often the kind's sound started.
  std::size_t Played(FeedbackSound kind) const {
    const std::u16string file = kind == kSlideSound    ? u"slide.wav"
                                : kind == kOptionSound ? u"option.wav"
                                                       : u"kbvoice.wav";
    const auto sounds = services_.Sounds();
    return static_cast<std::size_t>(std::count_if(
        sounds.begin(), sounds.end(), [&](const auto& sound) { return sound.file.ends_with(file); }));
  }

 private:
  RecordingHostServices services_;
};
