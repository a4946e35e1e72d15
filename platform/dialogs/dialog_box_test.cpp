/*
 * These tests run a real modal dialog from a constant template and answer it with input queued
 * beforehand on the host. Run blocks until the dialog ends, so taps, typing and mid-dialog checks
 * must be queued before it is called. The queued steps find the controls through current_, which
 * the dialog procedure sets on its messages. On OK the procedure copies the controls' state into
 * the test's Answer, and the test examines that after Run returns.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/screen/screen.h"
#include "platform/services/recording_host_services.h"
#include "platform/windows/test_windows.h"

namespace {

constexpr int kField = 10;
constexpr int kFirst = 11;
constexpr int kSecond = 12;
constexpr int kOk = 20;
constexpr int kCancel = 21;

constexpr std::array kItems = {
    DialogItemTemplate{BS_PUSHBUTTON | WS_TABSTOP, 80, 60, 40, 14, kOk, kButtonClass, u"OK"},
    DialogItemTemplate{BS_PUSHBUTTON | WS_TABSTOP, 30, 60, 40, 14, kCancel, kButtonClass, u"Cancel"},
    DialogItemTemplate{SS_LEFT, 5, 5, 100, 10, -1, kStaticClass, u"Pick one:"},
    DialogItemTemplate{BS_AUTORADIOBUTTON, 5, 18, 40, 10, kFirst, kButtonClass, u"First"},
    DialogItemTemplate{BS_AUTORADIOBUTTON, 55, 18, 40, 10, kSecond, kButtonClass, u"Second"},
    DialogItemTemplate{WS_BORDER | ES_AUTOHSCROLL, 5, 35, 140, 14, kField, kEditClass, u""},
};
constexpr DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | DS_SETFONT, u"Test", 150, 80, u"Sans", 8, kItems};

// What the dialog's procedure saw when OK was pressed.
struct Answer {
  std::u16string field;
  bool first = false;
  bool second = false;
};

class DialogBoxTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // The shorter side of 240 makes the dialog pixel unit 1, so the OK button's 40 by 14 dialog
    // units become 60 by 12 pixels: x from 80 to 120 maps to 120 to 180, y from 60 to 74 maps to
    // 52 to 64.
    ASSERT_TRUE(ConfigureScreen(240, 320, 0));
    owner_ = Create("owner", WS_POPUP | WS_VISIBLE, {0, 0, 240, 320}, nullptr, 0,
                    [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                      if (message == WM_LBUTTONDOWN) ++ownerPresses_;
                      return std::nullopt;
                    });
    DispatchPendingMessages();
  }

  // The middle of a control on the screen.
  static POINT Centre(int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(current_, id), &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // The centre is worked out when the queued step runs, not here, because the dialog and its
  // controls do not exist yet when a test calls this.
  void Tap(int id) {
    host_.QueueInput([id] {
      InjectPointer(PointerAction::Down, Centre(id));
      InjectPointer(PointerAction::Up, Centre(id));
    });
  }
  void TapAt(POINT point) {
    host_.QueueInput([point] {
      InjectPointer(PointerAction::Down, point);
      InjectPointer(PointerAction::Up, point);
    });
  }
  void Type(std::u16string text) {
    host_.QueueInput([text] {
      // Characters go to whichever window has the focus at that moment, so a tap on the field has
      // to be queued first.
      for (char16_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 0);
    });
  }

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    current_ = dialog;
    if (message == WM_INITDIALOG) {
      auto* answer = reinterpret_cast<Answer*>(lParam);
      SetWindowLongPtrW(dialog, 0, 0);
      answer_ = answer;
      SetDlgItemTextW(dialog, kField, answer->field.c_str());
      CheckRadioButton(dialog, kFirst, kSecond, kSecond);
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kOk) {
      // Eight units hold at most seven characters and the terminator.
      std::array<char16_t, 8> text{};
      GetDlgItemTextW(dialog, kField, text.data(), static_cast<int>(text.size()));
      *answer_ = {text.data(), IsDlgButtonChecked(dialog, kFirst) == BST_CHECKED,
                  IsDlgButtonChecked(dialog, kSecond) == BST_CHECKED};
      EndDialog(dialog, 7);
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kCancel) {
      EndDialog(dialog, 0);
      return TRUE;
    }
    return FALSE;
  }

  INT_PTR Run(Answer& answer) {
    return DialogBoxIndirectParamW(nullptr, &kTemplate, owner_, Procedure, reinterpret_cast<LPARAM>(&answer));
  }

  RecordingHostServices host_;
  HWND owner_ = nullptr;
  int ownerPresses_ = 0;
  // Static because the dialog procedure is a plain function pointer with no fixture to reach. The
  // handle is kept after Run, which lets tests check that the window is gone.
  static inline HWND current_ = nullptr;
  static inline Answer* answer_ = nullptr;
};

TEST_F(DialogBoxTest, TapsAndTypingAnswerTheDialog) {
  // The field starts as "ab", grows to "abcdefghijk" and loses the k to the backspace; the
  // remaining ten characters are then cut to seven by the procedure's buffer.
  Answer answer{u"ab"};
  Tap(kFirst);
  Tap(kField);
  Type(u"cdefghijk");
  Type(u"\b");
  Tap(kOk);
  EXPECT_EQ(Run(answer), 7);
  // The field's text is read into a buffer of eight, terminator included.
  EXPECT_EQ(answer.field, u"abcdefg");
  EXPECT_TRUE(answer.first);
  EXPECT_FALSE(answer.second);
  EXPECT_FALSE(IsWindow(current_));
}

TEST_F(DialogBoxTest, TheOwnerTakesNoInputWhileTheDialogRuns) {
  Answer answer;
  TapAt({120, 310});  // on the owner, below the dialog
  Tap(kCancel);
  EXPECT_EQ(Run(answer), 0);
  EXPECT_EQ(ownerPresses_, 0);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  // The same point now reaches the owner, which shows that the earlier count of 0 came from the
  // running dialog and not from a tap that missed.
  InjectPointer(PointerAction::Down, {120, 310});
  InjectPointer(PointerAction::Up, {120, 310});
  DispatchPendingMessages();
  EXPECT_EQ(ownerPresses_, 1);
  EXPECT_EQ(answer.field, u"");
}

TEST_F(DialogBoxTest, WithoutFurtherInputTheDialogIsClosedAsCancelled) {
  Answer answer{u"kept"};
  // Nothing is queued and the procedure does not handle WM_CLOSE, so the result comes from the
  // dialog loop itself. The answer keeps its text because only OK writes to it.
  EXPECT_EQ(Run(answer), IDCANCEL);
  EXPECT_EQ(answer.field, u"kept");
  EXPECT_FALSE(IsWindow(current_));
}

TEST_F(DialogBoxTest, ARadioButtonTapUnchecksTheOther) {
  Answer answer;
  // Second is the button checked in WM_INITDIALOG. The checks are queued as input steps so that
  // they run between the taps, while the controls still exist.
  host_.QueueInput([] { EXPECT_EQ(IsDlgButtonChecked(current_, kSecond), BST_CHECKED); });
  Tap(kFirst);
  host_.QueueInput([] {
    EXPECT_EQ(IsDlgButtonChecked(current_, kFirst), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(current_, kSecond), BST_UNCHECKED);
  });
  Tap(kSecond);
  Tap(kOk);
  Run(answer);
  EXPECT_FALSE(answer.first);
  EXPECT_TRUE(answer.second);
}

}  // namespace
