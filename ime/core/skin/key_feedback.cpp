/*
 * Stops the last sound, starts the new one without waiting for it, then drives the vibration motor
 * through its device handle, in that order because the pulse blocks the caller.
 */
#include "ime/core/skin/key_feedback.h"

#include <string>
#include <string_view>

#include "platform/base/kernel_objects.h"
#include "platform/clock/clock.h"
#include "platform/devices/stream_devices.h"
#include "platform/files/files.h"
#include "platform/sound/play_sound.h"
#include "platform/sound/vibration.h"

namespace {

constexpr DWORD kPulseMilliseconds = 65;

std::u16string_view SoundFile(int kind) {
  switch (kind) {
    case kSlideSound:
      return u"slide.wav";
    case kOptionSound:
      return u"option.wav";
    default:
      return u"kbvoice.wav";
  }
}

}  // namespace

void PlayFeedbackSound(int kind, ConfigStore& config) {
  // A null name stops the sound in progress; this happens even when sounds are off.
  PlaySoundW(nullptr, nullptr, 0);
  if (config.Settings.SoundEffects != 0) {
    // The folder is at most a setting's length; a path that would not fit a path plays nothing.
    std::u16string path(TextOf(config.SurfacesFolderPath()));
    path += SoundFile(kind);
    // MAX_PATH counts the terminator, so at most 259 units pass.
    if (path.size() < MAX_PATH) PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
  }
  Vibrate(config);
}

void Vibrate(const ConfigStore& config) {
  if (config.Settings.Vibration == 0) return;
  HANDLE motor = CreateFileW(kVibrationDeviceName, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (motor == INVALID_HANDLE_VALUE || motor == nullptr) return;
  DWORD returned = 0;
  // Stop is sent only after a start that succeeded, so a motor that refuses costs no pause.
  if (DeviceIoControl(motor, IOCTL_VIBRATION_START, nullptr, 0, nullptr, 0, &returned, nullptr)) {
    Sleep(kPulseMilliseconds);
    DeviceIoControl(motor, IOCTL_VIBRATION_STOP, nullptr, 0, nullptr, 0, &returned, nullptr);
  }
  CloseHandle(motor);
}
