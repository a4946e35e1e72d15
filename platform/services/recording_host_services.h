#pragma once
// Host services for tests: installed for the recorder's lifetime, they record every call and
// answer message boxes as the test scripts them.
//
//   RecordingHostServices host;
//   host.AnswerMessageBoxes({IDNO});
//   ... code under test ...
//   EXPECT_EQ(host.MessageBoxes()[0].text, u"Save this new word");

#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/choice_dialog.h"
#include "platform/services/host_services.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

class RecordingHostServices : public HostServices {
 public:
  struct MessageBox {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
    int answer;
    bool operator==(const MessageBox&) const = default;
    friend void PrintTo(const MessageBox& box, std::ostream* out) {
      *out << "{owner " << box.owner << ", \"" << Utf16ToUtf8(box.text) << "\", caption \""
           << Utf16ToUtf8(box.caption) << "\", type 0x" << std::hex << box.type << std::dec << ", answer "
           << box.answer << "}";
    }
  };

  // A choice dialog: what it asked and the labels it offered.
  struct ChoiceDialog {
    std::u16string caption;
    std::u16string prompt;
    std::vector<std::u16string> labels;
    int answer;
    bool operator==(const ChoiceDialog&) const = default;
    friend void PrintTo(const ChoiceDialog& dialog, std::ostream* out) {
      *out << "{\"" << Utf16ToUtf8(dialog.caption) << "\": \"" << Utf16ToUtf8(dialog.prompt) << "\", answer "
           << dialog.answer << "}";
    }
  };

  // A sound played (the file given) or stopped (no file).
  struct Sound {
    std::u16string file;
    bool waitUntilDone;
    bool operator==(const Sound&) const = default;
    friend void PrintTo(const Sound& sound, std::ostream* out) {
      *out << (sound.file.empty() ? "{stop" : "{play \"" + Utf16ToUtf8(sound.file) + "\"")
           << (sound.waitUntilDone ? ", waited}" : "}");
    }
  };

  // A program started: its path and arguments.
  struct StartedProgram {
    std::u16string application;
    std::vector<std::u16string> arguments;
    bool operator==(const StartedProgram&) const = default;
    friend void PrintTo(const StartedProgram& program, std::ostream* out) {
      *out << "{\"" << Utf16ToUtf8(program.application) << "\"";
      for (const std::u16string& argument : program.arguments) *out << " \"" << Utf16ToUtf8(argument) << "\"";
      *out << "}";
    }
  };

  RecordingHostServices() : previous_(InstallHostServices(this)) {}
  ~RecordingHostServices() override { InstallHostServices(previous_); }
  RecordingHostServices(const RecordingHostServices&) = delete;
  RecordingHostServices& operator=(const RecordingHostServices&) = delete;

  // Answers for the next message boxes, in order; a box without one gets its default button.
  void AnswerMessageBoxes(std::initializer_list<int> answers) {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers);
  }

  // Choices for the next choice dialogs, in order; a dialog without one is closed (IDCANCEL).
  void AnswerChoiceDialogs(std::initializer_list<int> answers) {
    std::lock_guard lock(mutex_);
    choiceAnswers_.insert(choiceAnswers_.end(), answers);
  }

  std::vector<ChoiceDialog> ChoiceDialogs() const {
    std::lock_guard lock(mutex_);
    return choiceDialogs_;
  }
  // Whether the next programs start (they do unless told otherwise).
  void SetProgramsStart(bool start) {
    std::lock_guard lock(mutex_);
    programsStart_ = start;
  }
  std::vector<StartedProgram> StartedPrograms() const {
    std::lock_guard lock(mutex_);
    return startedPrograms_;
  }
  // What the person does while a modal dialog waits: each wait runs the next step, after which
  // the dialog looks at its messages again; with no step left the dialog gives up.
  void QueueInput(std::function<void()> step) {
    std::lock_guard lock(mutex_);
    input_.push_back(std::move(step));
  }

  std::vector<MessageBox> MessageBoxes() const {
    std::lock_guard lock(mutex_);
    return messageBoxes_;
  }
  std::vector<UINT> Beeps() const {
    std::lock_guard lock(mutex_);
    return beeps_;
  }
  std::vector<std::u16string> DebugOutput() const {
    std::lock_guard lock(mutex_);
    return debugOutput_;
  }
  std::vector<Sound> Sounds() const {
    std::lock_guard lock(mutex_);
    return sounds_;
  }

  int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) override {
    std::lock_guard lock(mutex_);
    int answer = DefaultMessageBoxAnswer(type);
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    messageBoxes_.push_back({owner, std::u16string(text), std::u16string(caption), type, answer});
    return answer;
  }
  int ShowChoiceDialog(HWND, std::u16string_view caption, std::u16string_view prompt,
                       std::span<const DialogChoice> choices) override {
    std::lock_guard lock(mutex_);
    int answer = IDCANCEL;
    if (!choiceAnswers_.empty()) {
      answer = choiceAnswers_.front();
      choiceAnswers_.pop_front();
    }
    ChoiceDialog dialog{std::u16string(caption), std::u16string(prompt), {}, answer};
    for (const DialogChoice& choice : choices) dialog.labels.emplace_back(choice.label);
    choiceDialogs_.push_back(std::move(dialog));
    return answer;
  }
  void PlayBeep(UINT type) override {
    std::lock_guard lock(mutex_);
    beeps_.push_back(type);
  }
  void WriteDebugOutput(std::u16string_view text) override {
    std::lock_guard lock(mutex_);
    debugOutput_.emplace_back(text);
  }
  void PlaySoundFile(std::u16string_view devicePath, bool waitUntilDone) override {
    std::lock_guard lock(mutex_);
    sounds_.push_back({std::u16string(devicePath), waitUntilDone});
  }
  void StopSound() override {
    std::lock_guard lock(mutex_);
    sounds_.push_back({u"", false});
  }
  bool StartProgram(std::u16string_view application, std::span<const std::u16string> arguments) override {
    std::lock_guard lock(mutex_);
    startedPrograms_.push_back({std::u16string(application), {arguments.begin(), arguments.end()}});
    return programsStart_;
  }
  bool WaitForInput() override {
    std::function<void()> step;
    {
      std::lock_guard lock(mutex_);
      if (input_.empty()) return false;
      step = std::move(input_.front());
      input_.pop_front();
    }
    step();
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<MessageBox> messageBoxes_;
  std::deque<int> choiceAnswers_;
  std::vector<ChoiceDialog> choiceDialogs_;
  std::vector<UINT> beeps_;
  std::vector<std::u16string> debugOutput_;
  std::vector<Sound> sounds_;
  bool programsStart_ = true;
  std::vector<StartedProgram> startedPrograms_;
  std::deque<std::function<void()>> input_;
  HostServices* const previous_;  // last, so the recorder is whole before it is installed
};
