#pragma once
// What the rest of the device does for a program: show a message box, beep, play sounds, take
// debug output, hold the clipboard.
// The host installs its HostServices at start; tests install a RecordingHostServices
// (recording_host_services.h). Without one the device runs headless: each operation's default
// body below is that behaviour, so a host overrides only what it can show for real.
//
// A further service joins as one more virtual operation here, with its headless behaviour as the
// default body, a recording in RecordingHostServices, and its device call in a header of its own
// in this folder beside message_box.h.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

struct DialogChoice;

class HostServices {
 public:
  virtual ~HostServices() = default;

  // A modal message box of a type MessageBoxButtons accepts; returns the button chosen.
  // Headless: the box goes to stderr and is answered with its default button.
  virtual int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);

  // A modal question with choices (choice_dialog.h); returns the id picked, or IDCANCEL.
  // Headless: the question goes to stderr and is closed without a choice.
  virtual int ShowChoiceDialog(HWND owner, std::u16string_view caption, std::u16string_view prompt,
                               std::span<const DialogChoice> choices);

  // The sound of MessageBeep (a MB_ICON* kind, or 0 / 0xFFFFFFFF for the plain beep).
  // Headless: a line on stderr.
  virtual void PlayBeep(UINT type);

  // Headless: the text as it stands on stderr, when traces are asked for (debug_output.h).
  virtual void WriteDebugOutput(std::u16string_view text);

  // Plays a sound file (a device path of an existing file), in place of any sound playing. With
  // waitUntilDone the call returns when it has played, else at once while it plays.
  // Headless: silence (a line on stderr would come at every key press).
  virtual void PlaySoundFile(std::u16string_view devicePath, bool waitUntilDone);
  // Stops the sound playing, if any. Headless: nothing.
  virtual void StopSound();

  // The device has one clipboard: what the focused application copies there, every program
  // reads. The text on it, or nullopt when it holds none. Headless: what SetClipboardText put
  // there last, held in these services.
  virtual std::optional<std::u16string> ClipboardText();
  // Puts a text on the clipboard, or empties it with nullopt.
  virtual void SetClipboardText(std::optional<std::u16string> text);

  // Starts a program of the device (its device path) with its arguments, each handed over as it
  // stands, never through a shell, and returns at once; false when it could not start.
  // Headless: the request is written on stderr and counts as started.
  virtual bool StartProgram(std::u16string_view application, std::span<const std::u16string> arguments);

  // A modal dialog waits for the person: the host lets them act once (its next input, which the
  // dialog's messages then carry). False when no more input will come, and the dialog gives up.
  // Headless: false.
  virtual bool WaitForInput();

 private:
  std::optional<std::u16string> clipboard_;
};

// The services every device call goes to: the installed ones, else the headless default.
HostServices& CurrentHostServices();

// Installs services for the whole process until the next install; null brings back the headless
// default. The caller keeps them alive while installed. Returns what was installed before (null
// for the default), so an install can be undone.
HostServices* InstallHostServices(HostServices* services);
