#pragma once
// The vibration motor: a stream device the host may provide under the name "ZEQ1:" (see
// platform/devices/stream_devices.h). Without one, opening it fails and nothing vibrates. A pulse
// is the start request, a pause, then the stop request, neither with buffers.

#include "platform/base/win_types.h"

inline constexpr char16_t kVibrationDeviceName[] = u"ZEQ1:";
inline constexpr DWORD IOCTL_VIBRATION_START = 0x220C54;
inline constexpr DWORD IOCTL_VIBRATION_STOP = 0x220C58;
