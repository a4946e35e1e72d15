#pragma once
// Host services for a device without a screen of its own (`play`, `install`): message boxes and
// choice dialogs are shown on stderr and answered from the command line's answers, in order. The
// next answer goes to the next question that offers it; a question that does not gets its
// default (a message box's default button; a choice dialog is closed without a choice). A modal
// dialog of the device waits for the input its source gives (the script being played). Sounds
// are written on stderr as they start.

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <span>
#include <vector>

#include "platform/services/choice_dialog.h"
#include "platform/services/host_services.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

class AnsweringHostServices : public HostServices {
 public:
  explicit AnsweringHostServices(const std::vector<int>& answers)
      : answers_(answers.begin(), answers.end()), previous_(InstallHostServices(this)) {}
  ~AnsweringHostServices() override { InstallHostServices(previous_); }
  AnsweringHostServices(const AnsweringHostServices&) = delete;
  AnsweringHostServices& operator=(const AnsweringHostServices&) = delete;

  int ShowMessageBox(HWND, std::u16string_view text, std::u16string_view caption, UINT type) override {
    const std::span<const int> buttons = MessageBoxButtons(type);
    const int answer =
        TakeAnswer([&](int id) { return std::find(buttons.begin(), buttons.end(), id) != buttons.end(); },
                   DefaultMessageBoxAnswer(type));
    std::cerr << "[" << Utf16ToUtf8(caption) << "] " << Utf16ToUtf8(text) << " -> "
              << MessageBoxButtonName(answer) << "\n";
    return answer;
  }

  // A sound is written as it starts, so a script's output tells which clicks were heard.
  void PlaySoundFile(std::u16string_view devicePath, bool) override {
    std::cerr << "[sound " << Utf16ToUtf8(devicePath) << "]\n";
  }

  // What a modal dialog waits for: one more step of the input, false when there is none.
  void SetInputSource(std::function<bool()> source) { inputSource_ = std::move(source); }
  bool WaitForInput() override { return inputSource_ && inputSource_(); }

  int ShowChoiceDialog(HWND, std::u16string_view caption, std::u16string_view prompt,
                       std::span<const DialogChoice> choices) override {
    const auto offered = [&](int id) {
      return id == IDCANCEL || std::any_of(choices.begin(), choices.end(),
                                           [id](const DialogChoice& choice) { return choice.id == id; });
    };
    const int answer = TakeAnswer(offered, IDCANCEL);
    std::cerr << "[" << Utf16ToUtf8(caption) << "] " << Utf16ToUtf8(prompt);
    for (const DialogChoice& choice : choices)
      std::cerr << " [" << choice.id << " " << Utf16ToUtf8(choice.label) << "]";
    std::cerr << " -> " << answer << "\n";
    return answer;
  }

 private:
  template <typename Offered>
  int TakeAnswer(Offered offered, int fallback) {
    if (answers_.empty() || !offered(answers_.front())) return fallback;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::deque<int> answers_;
  std::function<bool()> inputSource_;
  HostServices* const previous_;
};
