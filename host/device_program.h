#pragma once
// For the host's tests: runs the built skarlund-device program as a person or a script would.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"
#include "platform/testing/temp_device_root.h"

struct ProgramRun {
  int exitCode;
  std::string output;
};

// Runs skarlund-device with the arguments (shell words), keeping its standard output, and its
// error output too when keepErrors is set.
inline ProgramRun RunDevice(const std::string& arguments, bool keepErrors = false) {
  const std::string command =
      std::string("'") + SKARLUND_DEVICE_PROGRAM + "' " + arguments + (keepErrors ? " 2>&1" : " 2>/dev/null");
  ProgramRun run{-1, {}};
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

// The screen `play` leaves after the script on the device of the root, as screen colours;
// `options` (the screen's, say) follow the root on the command line.
inline std::vector<COLORREF> PlayedScreen(const TempDeviceRoot& root, const std::string& options,
                                          const std::string& script) {
  const std::string shot = root.Host("screen.png").string();
  root.WriteHostFile("look.script", script + "wait 100\nscreenshot \"" + shot + "\"\n");
  const std::string arguments = "--root '" + root.Path().string() + "' " + options + " ";
  EXPECT_EQ(RunDevice(arguments + "play '" + root.Host("look.script").string() + "'").exitCode, 0);
  std::vector<COLORREF> colours;
  const HBITMAP picture = LoadPngFile(shot);
  if (const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt)
    colours.assign(pixels->pixels, pixels->pixels + std::size_t(pixels->width) * pixels->height);
  if (picture) DeleteObject(picture);
  return colours;
}
