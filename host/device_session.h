#pragma once
// The device as one person sees it: the screen, the focused application with its text field and
// the input panel below it, on whatever clock the host installed. `run` and `play` both drive one.

#include <cstdint>
#include <optional>
#include <string>

#include "host/field_window.h"
#include "host/input_panel.h"
#include "host/text_field.h"
#include "platform/screen/screen.h"

class DeviceSession {
 public:
  // Shows the application and the panel, which comes up for the focused field with the current
  // input method loaded.
  // The screen's natural (portrait) size and its rotation in degrees, as ConfigureScreen takes
  // them; a rotation the screen refuses leaves it unturned.
  explicit DeviceSession(int naturalWidth = kDefaultScreenWidth, int naturalHeight = kDefaultScreenHeight,
                         int rotation = 0);

  // Turns the screen to a rotation (0, 90, 180 or 270 degrees); false for another.
  bool Rotate(int degrees);
  // Opens the input method's options.
  void ShowOptions();

  // Runs the messages that are ready.
  void Pump();
  // Follows the device's input-panel state (another process may have changed it), then pumps.
  // The state lives in the registry, which is read again only once something changed it.
  void Follow();
  const TextField& Field() const { return field_; }
  const InputPanel& Panel() const { return panel_; }

 private:
  // First, so that the windows below are made at the screen's size.
  struct NaturalScreen {
    NaturalScreen(int width, int height, int rotation);
    int width;
    int height;
  } screen_;
  TextField field_;
  InputPanel panel_;
  FieldWindow window_;
  std::optional<std::uint64_t> followedStamp_;  // the registry as the panel last followed it
};
