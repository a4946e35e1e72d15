/*
 * Holds the pointer to the installed services and the default behaviour used when there are none.
 * Device calls fetch the services anew through CurrentHostServices, so an install takes effect
 * from the next call. The defaults never wait for a person: they write a line to stderr, give a
 * fixed answer or do nothing.
 */
#include "platform/services/host_services.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/services/choice_dialog.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

std::atomic<HostServices*> installed{nullptr};

// One write per line, so lines of several threads do not mix.
void WriteToStderr(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stderr); }

}  // namespace

int HostServices::ShowMessageBox(HWND /*owner*/, std::u16string_view text, std::u16string_view caption,
                                 UINT type) {
  // Chosen before the line is built, because the line names the button: a MB_YESNO box with
  // MB_DEFBUTTON2 ends in "-> No".
  const int answer = DefaultMessageBoxAnswer(type);
  std::string line = "[message box] ";
  if (!caption.empty()) line += Utf16ToUtf8(caption) + ": ";
  line += Utf16ToUtf8(text) + " -> " + MessageBoxButtonName(answer) + "\n";
  WriteToStderr(line);
  return answer;
}

int HostServices::ShowChoiceDialog(HWND /*owner*/, std::u16string_view caption, std::u16string_view prompt,
                                   std::span<const DialogChoice> choices) {
  std::string line = "[dialog] ";
  if (!caption.empty()) line += Utf16ToUtf8(caption) + ": ";
  line += Utf16ToUtf8(prompt);
  for (const DialogChoice& choice : choices) line += " [" + Utf16ToUtf8(choice.label) + "]";
  WriteToStderr(line + " -> closed\n");
  return IDCANCEL;
}

void HostServices::PlayBeep(UINT type) {
  // The longest line, "[beep 0xFFFFFFFF]" with its line end, takes 18 characters and a terminator.
  char line[32];
  std::snprintf(line, sizeof line, "[beep 0x%X]\n", type);
  WriteToStderr(line);
}

void HostServices::WriteDebugOutput(std::u16string_view text) {
  // No line end is added; a trace brings its own.
  if (DebugTracesEnabled()) WriteToStderr(Utf16ToUtf8(text));
}

void HostServices::PlaySoundFile(std::u16string_view /*devicePath*/, bool /*waitUntilDone*/) {}

void HostServices::StopSound() {}

std::optional<std::u16string> HostServices::ClipboardText() { return clipboard_; }

void HostServices::SetClipboardText(std::optional<std::u16string> text) { clipboard_ = std::move(text); }

bool HostServices::StartProgram(std::u16string_view application, std::span<const std::u16string> arguments) {
  std::string line = "[start] " + Utf16ToUtf8(application);
  // The quotes only show a reader where an argument starts and ends; nothing is run from this
  // line.
  for (const std::u16string& argument : arguments) line += " \"" + Utf16ToUtf8(argument) + "\"";
  WriteToStderr(line + "\n");
  return true;
}

bool HostServices::WaitForInput() { return false; }

HostServices& CurrentHostServices() {
  static HostServices* headless = new HostServices;  // serves traces written by statics at exit
  // Loaded once, so the null test and the dereference use the same pointer even if another thread
  // installs in between.
  HostServices* services = installed.load();
  return services ? *services : *headless;
}

// One atomic step, so each caller gets back exactly the pointer it replaced.
HostServices* InstallHostServices(HostServices* services) { return installed.exchange(services); }
