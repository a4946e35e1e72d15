#pragma once
// The command line of skarlund-device.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct DeviceOptions {
  std::optional<std::string> root;  // the device root; else the platform's default
  int width = 480;                  // the screen in its natural (portrait) orientation
  int height = 640;
  bool landscape = false;    // shown turned by 90 degrees
  int zoom = 1;              // `run`: host pixels per device pixel
  bool trace = false;        // the keyboard's debug traces shown on stderr
  std::vector<int> answers;  // message-box buttons (IDYES...) and dialog choices, in order
  std::optional<std::vector<std::string>> surfaces;  // install: the surface folders chosen
  std::string command;                               // run, play, install, uninstall
  std::vector<std::string> arguments;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError for a command line it cannot use.
DeviceOptions ParseDeviceOptions(const std::vector<std::string>& arguments);

extern const char kDeviceUsage[];
