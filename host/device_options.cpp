/*
 * Turns the command line into a DeviceOptions, or throws UsageError with a message for the user.
 * ParseDeviceOptions makes one pass over the words, with SetScreen, Answer and Positive reading
 * the values. What depends on several words together, such as the argument count or --surfaces
 * without an installation, is checked after the pass, since options and command may come in any
 * order.
 */
#include "host/device_options.h"

#include <charconv>

#include "host/surface_choice.h"
#include "platform/services/message_box.h"

// The header's extern declaration gives this constant external linkage; without that include a
// const array would be private to this source. The defaults and limits named in the text are set
// elsewhere, so a change there has to be repeated here.
const char kDeviceUsage[] =
    "usage: skarlund-device [options] COMMAND\n"
    "commands:\n"
    "  run [PACKAGE_DIR]     the device in a window (mouse = stylus); with a package, installs it\n"
    "                        there first, the setup's questions answered in the window\n"
    "  play SCRIPT           plays a script headless, prints the field's text\n"
    "  install PACKAGE_DIR   installs a package (a folder laid out as the device tree)\n"
    "          [--surfaces a,b,...] with these surface folders, at most four (default: english,\n"
    "                        german, french, spanish)\n"
    "  uninstall [NAME]      removes an installed package (default: Skarlund)\n"
    "options:\n"
    "  --root DIR            the device root (default: $SKARLUND_DEVICE_ROOT, else the build's)\n"
    "  --screen qvga|vga|WxH the screen in portrait (default: vga, 480x640)\n"
    "  --landscape           the screen turned to landscape\n"
    "  --zoom N              run: show each device pixel as N x N (default: 1)\n"
    "  --trace               shows the keyboard's debug traces on stderr (also SKARLUND_TRACE=1)\n"
    "  --answer ANSWER       answers the next question (repeatable): yes, no, ok, cancel for a\n"
    "                        message box, a choice's number for a choice dialog\n";

namespace {

// A screen side or zoom: a small positive number.
int Positive(std::string_view text, int maximum, const std::string& what) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is compared too: "640x2"
  // would otherwise pass as 640. Empty text and numbers too large for an int come back as errors.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > maximum) {
    throw UsageError(what + " \"" + std::string(text) + "\" is not a number from 1 to " +
                     std::to_string(maximum));
  }
  return value;
}

void SetScreen(DeviceOptions& options, const std::string& screen) {
  if (screen == "qvga") {
    options.width = 240;
    options.height = 320;
  } else if (screen == "vga") {
    options.width = 480;
    options.height = 640;
  } else {
    // Splits at the first x: "800x480" gives 800 and 480, while "480x640x2" leaves "640x2" for the
    // height, which Positive refuses.
    const std::size_t x = screen.find('x');
    if (x == std::string::npos)
      throw UsageError("--screen takes qvga, vga or WIDTHxHEIGHT, not \"" + screen + "\"");
    options.width = Positive(std::string_view(screen).substr(0, x), 4096, "the screen width");
    options.height = Positive(std::string_view(screen).substr(x + 1), 4096, "the screen height");
  }
}

int Answer(const std::string& text) {
  if (text == "yes") return IDYES;
  if (text == "no") return IDNO;
  if (text == "ok") return IDOK;
  if (text == "cancel") return IDCANCEL;
  int choice = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), choice);
  // from_chars reads a minus sign, so "-3" parses and is refused by the test for a positive
  // number.
  if (error == std::errc() && end == text.data() + text.size() && choice > 0) return choice;
  throw UsageError("--answer takes yes, no, ok, cancel or a choice's number, not \"" + text + "\"");
}

}  // namespace

DeviceOptions ParseDeviceOptions(const std::vector<std::string>& arguments) {
  DeviceOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Moves i on to the value, so the loop doesn't read it again as a word of its own. The next
    // word is taken whatever it looks like, even if it starts with two dashes.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
    if (argument == "--root") {
      options.root = value();
    } else if (argument == "--screen") {
      SetScreen(options, value());
    } else if (argument == "--landscape") {
      options.landscape = true;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--zoom") {
      options.zoom = Positive(value(), 8, "the zoom");
    } else if (argument == "--answer") {
      // Repeated answers add up in order, whereas a repeated --root, --screen or --zoom replaces
      // the earlier one.
      options.answers.push_back(Answer(value()));
    } else if (argument == "--surfaces") {
      std::string error;
      options.surfaces = ParseSurfaceList(value(), &error);
      // An empty optional means the list was refused; the text left in error becomes the message.
      if (!options.surfaces) throw UsageError(error);
    } else if (argument.starts_with("--")) {
      throw UsageError("unknown option " + argument);
    } else if (options.command.empty()) {
      // The first word that is no option names the command and later ones become its arguments, so
      // options may also follow the command.
      options.command = argument;
    } else {
      options.arguments.push_back(argument);
    }
  }
  // The least and the most arguments: play and install take exactly one, run and uninstall none or
  // one.
  const std::size_t wanted = options.command == "play" || options.command == "install" ? 1 : 0;
  const std::size_t allowed = options.command == "uninstall" || options.command == "run" ? 1 : wanted;
  // Comes before the argument count, so that a missing or unknown command is reported as such and
  // not as wrong arguments.
  if (options.command != "run" && options.command != "play" && options.command != "install" &&
      options.command != "uninstall") {
    throw UsageError(options.command.empty() ? "no command given" : "unknown command " + options.command);
  }
  if (options.arguments.size() < wanted || options.arguments.size() > allowed) {
    throw UsageError("wrong arguments for " + options.command);
  }
  const bool installs =
      options.command == "install" || (options.command == "run" && !options.arguments.empty());
  // A run without a package installs nothing, so surfaces are refused there as well.
  if (options.surfaces && !installs) throw UsageError("--surfaces is for an installation only");
  return options;
}
