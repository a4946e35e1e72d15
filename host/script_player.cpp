#include "host/script_player.h"

#include <cmath>

#include "host/package_installer.h"
#include "platform/com/sip.h"
#include "platform/text/utf16.h"
#include "platform/windows/screen_compositor.h"
#include "platform/windows/window_host.h"

namespace {

// How often a moving finger reports its place, as a touch screen samples it.
constexpr std::uint64_t kPointerSampleMilliseconds = 10;

double Distance(POINT a, POINT b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The point a fraction of the way along a path, by length.
POINT AlongPath(const std::vector<POINT>& path, double fraction) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += Distance(path[i - 1], path[i]);
  double remaining = fraction * total;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double length = Distance(path[i - 1], path[i]);
    if (remaining <= length && length > 0) {
      const double t = remaining / length;
      return {static_cast<LONG>(std::lround(path[i - 1].x + t * (path[i].x - path[i - 1].x))),
              static_cast<LONG>(std::lround(path[i - 1].y + t * (path[i].y - path[i - 1].y)))};
    }
    remaining -= length;
  }
  return path.back();
}

std::string Quoted(const std::u16string& text) { return "\"" + Utf16ToUtf8(text) + "\""; }

}  // namespace

bool ScriptPlayer::Play(const std::vector<ScriptCommand>& commands) {
  commands_ = &commands;
  next_ = 0;
  failed_ = false;
  while (PlayNext()) {
  }
  commands_ = nullptr;
  return !failed_;
}

bool ScriptPlayer::PlayNext() {
  if (failed_ || !commands_ || next_ >= commands_->size()) return false;
  RunNext();
  return true;
}

void ScriptPlayer::RunNext() {
  // A command may open a dialog that plays the commands after it before it returns.
  const ScriptCommand& command = (*commands_)[next_++];
  if (!Run(command)) {
    failed_ = true;
    return;
  }
  session_.Follow();
}

bool ScriptPlayer::Run(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Tap:
      Pointer(PointerAction::Down, command.points[0]);
      Advance(command.milliseconds);
      Pointer(PointerAction::Up, command.points[0]);
      return true;
    case Kind::Down:
      Pointer(PointerAction::Down, command.points[0]);
      return true;
    case Kind::Move:
      Pointer(PointerAction::Move, command.points[0]);
      return true;
    case Kind::Up:
      Pointer(PointerAction::Up, command.points[0]);
      return true;
    case Kind::Slide:
      Slide(command.points, command.milliseconds);
      return true;
    case Kind::Wait:
      Advance(command.milliseconds);
      return true;
    case Kind::Rotate:
      return session_.Rotate(command.degrees);
    case Kind::Options:
      session_.ShowOptions();
      return true;
    case Kind::Install:
      // Inside the session: the setup's questions are dialogs of the device, and the commands
      // after this one answer them.
      if (InstallPackage(command.file, errors_, SurfaceChoice{command.surfaces})) return true;
      errors_ << "line " << command.line << ": the installation of \"" << command.file << "\" failed\n";
      return false;
    case Kind::HidePanel:
    case Kind::ShowPanel:
      // The panel follows the device's state after the command, as it does when another program
      // or a change of focus sets it.
      SipShowIM(command.kind == Kind::ShowPanel ? SIPF_ON : SIPF_OFF);
      return true;
    case Kind::Screenshot:
      if (SaveScreenshot(command.file)) return true;
      errors_ << "line " << command.line << ": cannot write the screenshot \"" << command.file << "\"\n";
      return false;
    case Kind::ExpectText:
      if (session_.Field().Text() == command.text) return true;
      errors_ << "line " << command.line << ": the field reads " << Quoted(session_.Field().Text())
              << ", expected " << Quoted(command.text) << "\n";
      return false;
  }
  return false;
}

void ScriptPlayer::Slide(const std::vector<POINT>& path, std::uint64_t milliseconds) {
  Pointer(PointerAction::Down, path.front());
  for (std::uint64_t elapsed = 0; elapsed < milliseconds;) {
    const std::uint64_t step = std::min(kPointerSampleMilliseconds, milliseconds - elapsed);
    Advance(step);
    elapsed += step;
    Pointer(PointerAction::Move, AlongPath(path, double(elapsed) / double(milliseconds)));
  }
  Pointer(PointerAction::Up, path.back());
}

void ScriptPlayer::Pointer(PointerAction action, POINT point) {
  InjectPointer(action, point);
  session_.Pump();
}

void ScriptPlayer::Advance(std::uint64_t milliseconds) {
  clock_.Advance(milliseconds);
  session_.Pump();
}
