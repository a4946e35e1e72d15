#pragma once
// Plays a script on a device session whose clock is virtual: pointer input goes in as a person
// would give it, and time passes only as the script says, so every run is the same.

#include <ostream>
#include <vector>

#include "host/device_session.h"
#include "host/script.h"
#include "platform/clock/virtual_clock.h"
#include "platform/windows/window_host.h"

class ScriptPlayer {
 public:
  // Failures are described on `errors`.
  ScriptPlayer(DeviceSession& session, VirtualClock& clock, std::ostream& errors)
      : session_(session), clock_(clock), errors_(errors) {}

  // Runs the commands in order; false at the first one that fails (a text that does not match,
  // a screenshot that cannot be written).
  bool Play(const std::vector<ScriptCommand>& commands);
  // Runs the next command while a dialog opened by an earlier one waits for the person; false
  // when the script has ended or failed, and the dialog is given up.
  bool PlayNext();

 private:
  void RunNext();

  bool Run(const ScriptCommand& command);
  void Slide(const std::vector<POINT>& path, std::uint64_t milliseconds);
  void Pointer(PointerAction action, POINT point);
  void Advance(std::uint64_t milliseconds);

  DeviceSession& session_;
  VirtualClock& clock_;
  std::ostream& errors_;
  const std::vector<ScriptCommand>* commands_ = nullptr;
  std::size_t next_ = 0;
  bool failed_ = false;
};
