#pragma once
// Scripts of what a person does on the device, for `play`: one command a line, "#" starts a
// comment. host/README.md describes the commands.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/rect.h"

struct ScriptCommand {
  enum class Kind {
    Tap,
    Down,
    Move,
    Up,
    Slide,
    Wait,
    Rotate,
    Options,
    Install,
    HidePanel,
    ShowPanel,
    Screenshot,
    ExpectText
  };
  Kind kind;
  int line;                    // 1-based, for messages
  std::vector<POINT> points;   // Tap, Down, Move, Up: one; Slide: the path
  std::uint64_t milliseconds;  // Tap: how long the press lasts; Slide: its duration; Wait
  int degrees;                 // Rotate
  std::string file;            // Screenshot: a host path; Install: the package's folder
  std::u16string text;         // ExpectText
  std::optional<std::vector<std::string>> surfaces;  // Install: the surface folders chosen, if any
};

// A script that cannot be read; the message names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole script (UTF-8); throws ScriptError at the first line it cannot read.
std::vector<ScriptCommand> ParseScript(std::string_view script);
