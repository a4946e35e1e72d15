#pragma once
// Host services for a device without a screen of its own (`play`, `install`): message boxes are
// shown on stderr and answered from the command line's answers, in order, then by their default
// button.

#include <algorithm>
#include <deque>
#include <iostream>
#include <span>
#include <vector>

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
    // An answer that is none of this box's buttons waits for a box that has it.
    int answer = DefaultMessageBoxAnswer(type);
    const std::span<const int> buttons = MessageBoxButtons(type);
    if (!answers_.empty() && std::find(buttons.begin(), buttons.end(), answers_.front()) != buttons.end()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    std::cerr << "[" << Utf16ToUtf8(caption) << "] " << Utf16ToUtf8(text) << " -> "
              << MessageBoxButtonName(answer) << "\n";
    return answer;
  }

 private:
  std::deque<int> answers_;
  HostServices* const previous_;
};
