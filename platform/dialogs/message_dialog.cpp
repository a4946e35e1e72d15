#include "platform/dialogs/message_dialog.h"

#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

// Dialog units: the box's width, a line of text, a button and the margins around them.
constexpr int kWidth = 142;
constexpr int kMargin = 7;
constexpr int kLineHeight = 10;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
// Characters of the dialog font that fit a line of the box's width.
constexpr std::size_t kLineCharacters = 30;

// Breaks the text at blanks (and at its own line breaks) into lines of at most kLineCharacters;
// a longer word stands on a line of its own.
std::vector<std::u16string> TextLines(std::u16string_view text) {
  std::vector<std::u16string> lines(1);
  std::u16string word;
  const auto place = [&] {
    if (word.empty()) return;
    std::u16string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > kLineCharacters) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += u' ';
    lines.back() += word;
    word.clear();
  };
  for (const char16_t c : text) {
    if (c == u' ' || c == u'\n') {
      place();
      if (c == u'\n') lines.emplace_back();
    } else if (c != u'\r') {
      word += c;
    }
  }
  place();
  return lines;
}

// The default buttons of the message boxes running on this thread, innermost last: closing a
// box without a button gives its default.
thread_local std::vector<int> defaultAnswers;

INT_PTR MessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  if (message == WM_CLOSE) {
    EndDialog(dialog, defaultAnswers.back());
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

int RunDeviceMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
  const std::span<const int> buttons = MessageBoxButtons(type);
  if (buttons.empty()) return 0;
  const int fallback = DefaultMessageBoxAnswer(type);
  const std::vector<std::u16string> lines = TextLines(text);
  const std::vector<std::u16string> labels = [&] {
    std::vector<std::u16string> names;
    for (const int button : buttons) names.push_back(Utf8ToUtf16(MessageBoxButtonName(button)));
    return names;
  }();
  std::vector<DialogItemTemplate> items;
  int y = kMargin;
  for (const std::u16string& line : lines) {
    items.push_back({SS_LEFT, kMargin, y, kWidth - 2 * kMargin, kLineHeight, -1, kStaticClass, line});
    y += kLineHeight;
  }
  y += kMargin;
  // The buttons stand at the right, in the type's order.
  const int count = static_cast<int>(buttons.size());
  int x = kWidth - kMargin - count * kButtonWidth - (count - 1) * kButtonGap;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const DWORD style = (buttons[i] == fallback ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    items.push_back({style, x, y, kButtonWidth, kButtonHeight, buttons[i], kButtonClass, labels[i]});
    x += kButtonWidth + kButtonGap;
  }
  const DialogTemplate dialog{
      WS_POPUP | WS_CAPTION | DS_SETFONT, caption, kWidth, y + kButtonHeight + kMargin, u"Tahoma", 8, items};
  defaultAnswers.push_back(fallback);
  const INT_PTR result = DialogBoxIndirectParamW(nullptr, &dialog, owner, MessageDialogProc, 0);
  defaultAnswers.pop_back();
  return result > 0 ? static_cast<int>(result) : fallback;
}
