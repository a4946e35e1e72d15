#pragma once
// A vibration motor for tests: registered as "ZEQ1:" for the recorder's lifetime, it records
// every control request with the device tick it came at, and accepts only the start and stop
// requests.
//
//   RecordingVibrationDevice motor;
//   ... code under test ...
//   EXPECT_EQ(motor.Requests()[1].tick - motor.Requests()[0].tick, 65u);

#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/clock/clock.h"
#include "platform/devices/stream_devices.h"
#include "platform/sound/vibration.h"

class RecordingVibrationDevice {
 public:
  struct Request {
    DWORD code;
    DWORD tick;
    bool operator==(const Request&) const = default;
    friend void PrintTo(const Request& request, std::ostream* out) {
      *out << "{0x" << std::hex << request.code << std::dec << " at " << request.tick << "}";
    }
  };

  RecordingVibrationDevice() : motor_(std::make_shared<Motor>()) {
    RegisterStreamDevice(kVibrationDeviceName, motor_);
  }
  ~RecordingVibrationDevice() { UnregisterStreamDevice(kVibrationDeviceName); }
  RecordingVibrationDevice(const RecordingVibrationDevice&) = delete;
  RecordingVibrationDevice& operator=(const RecordingVibrationDevice&) = delete;

  // Makes the next requests fail, as a motor whose driver does not answer.
  void Refuse(bool refuse) {
    std::lock_guard lock(motor_->mutex);
    motor_->refuse = refuse;
  }

  std::vector<Request> Requests() const {
    std::lock_guard lock(motor_->mutex);
    return motor_->requests;
  }

 private:
  struct Motor : StreamDevice {
    BOOL IoControl(DWORD code, const void*, DWORD, void*, DWORD, DWORD* bytesReturned) override {
      std::lock_guard lock(mutex);
      requests.push_back({code, GetTickCount()});
      *bytesReturned = 0;
      if (refuse || (code != IOCTL_VIBRATION_START && code != IOCTL_VIBRATION_STOP)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      return TRUE;
    }
    std::mutex mutex;
    std::vector<Request> requests;
    bool refuse = false;
  };
  std::shared_ptr<Motor> motor_;
};
