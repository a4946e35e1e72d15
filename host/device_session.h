#pragma once
// The device as one person sees it: the screen, the focused application with its text field and
// the input panel below it, on whatever clock the host installed. `run` and `play` both drive one.

#include <string>

#include "host/field_window.h"
#include "host/input_panel.h"
#include "host/text_field.h"

class DeviceSession {
 public:
  // Shows the application and the panel, which comes up for the focused field with the current
  // input method loaded.
  DeviceSession();

  // Runs the messages that are ready.
  void Pump();
  // Follows the device's input-panel state (another process may have changed it), then pumps.
  void Follow();
  const TextField& Field() const { return field_; }
  const InputPanel& Panel() const { return panel_; }

 private:
  TextField field_;
  InputPanel panel_;
  FieldWindow window_;
};
