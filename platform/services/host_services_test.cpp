/*
 * Checks the device calls for messages, sounds, traces and the clipboard against both kinds of
 * host. Without an install they reach the headless defaults, whose output is captured from stderr.
 * A RecordingHostServices takes over for as long as it lives, so those tests need no explicit
 * install or clean-up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/last_error.h"
#include "platform/services/clipboard.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/services/recording_host_services.h"

using ::testing::ElementsAre;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(HeadlessHostServices, AnswerEachMessageBoxWithItsDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  };
  // MB_DEFBUTTON3 points past the two buttons of MB_YESNO and falls back to the first, IDYES; on
  // the three of MB_YESNOCANCEL it gives IDCANCEL.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR | MB_DEFBUTTON2, IDOK},  // a default beyond the buttons is the first
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, IDCANCEL},
  };
  for (const Case& c : cases) {
    // The box writes a line each time; capturing it keeps the test's own output readable.
    CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, u"text", nullptr, c.type), c.answer) << std::hex << c.type;
    GetCapturedStderr();
  }
}

TEST(HeadlessHostServices, WriteEverythingToStderrAndTracesOnlyWhenAskedFor) {
  // The environment may have switched traces on, so the test sets the state itself before it
  // expects silence.
  EnableDebugTraces(false);
  CaptureStderr();
  MessageBoxW(nullptr, u"Your device is VGA/WVGA/SVGA", u"Please confirm", MB_YESNO | MB_DEFBUTTON2);
  MessageBoxW(nullptr, u"Failed to open dictionary file", nullptr, MB_OK);
  MessageBeep(0x30);
  OutputDebugStringW(u"received double click...\n");
  EnableDebugTraces(true);
  OutputDebugStringW(u"adding space before word...\n");
  OutputDebugStringW(u"Wörterbuch 词库\n");
  OutputDebugStringW(nullptr);
  EnableDebugTraces(false);
  // The double click trace is missing because the switch was off when it was sent, and the null
  // one leaves no empty line.
  EXPECT_EQ(GetCapturedStderr(),
            "[message box] Please confirm: Your device is VGA/WVGA/SVGA -> No\n"
            "[message box] Failed to open dictionary file -> OK\n"
            "[beep 0x30]\n"
            "adding space before word...\n"
            "Wörterbuch 词库\n");
}

TEST(RecordingHostServices, RecordsEveryCallAndAnswersAsScripted) {
  using MessageBox = RecordingHostServices::MessageBox;
  RecordingHostServices host;
  // Only one answer is scripted, so the second box gets its default button, IDCANCEL.
  host.AnswerMessageBoxes({IDNO});
  HWND owner = reinterpret_cast<HWND>(std::uintptr_t{0x40});

  CaptureStderr();
  EXPECT_EQ(MessageBoxW(owner, u"Save this new word", u"Halvex Skarlund", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Failed to open dictionary file", nullptr, MB_OKCANCEL | MB_DEFBUTTON2),
            IDCANCEL);
  // No set of buttons has type 0x2, so the call fails before it reaches the host, and the list
  // below holds two boxes, not three.
  EXPECT_EQ(MessageBoxW(owner, u"refused", u"", 0x2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MSGBOX_STYLE);
  MessageBeep(0x30);
  MessageBeep(MB_ICONASTERISK);
  OutputDebugStringW(u"received double click...\n");
  // The recording takes the place of the defaults, so nothing may reach stderr.
  EXPECT_EQ(GetCapturedStderr(), "");

  EXPECT_THAT(host.MessageBoxes(),
              ElementsAre(MessageBox{owner, u"Save this new word", u"Halvex Skarlund", MB_YESNO, IDNO},
                          MessageBox{nullptr, u"Failed to open dictionary file", u"",
                                     MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}));
  EXPECT_THAT(host.Beeps(), ElementsAre(0x30u, MB_ICONASTERISK));
  EXPECT_THAT(host.DebugOutput(), ElementsAre(u"received double click...\n"));
}

TEST(RecordingHostServices, PutBackWhatWasInstalledBeforeWhenTheyGo) {
  // The default object is kept for the whole run, so its address can be compared once both
  // recorders are gone. They must go in reverse order, as each puts back the services it found.
  HostServices* const headless = &CurrentHostServices();
  {
    RecordingHostServices outer;
    {
      RecordingHostServices inner;
      MessageBeep(0);
      EXPECT_THAT(inner.Beeps(), ElementsAre(0u));
    }
    EXPECT_EQ(&CurrentHostServices(), &outer);
    EXPECT_TRUE(outer.Beeps().empty());
  }
  EXPECT_EQ(&CurrentHostServices(), headless);
}

TEST(Clipboard, HandsOutTheHostsTextWhileOpen) {
  RecordingHostServices host;
  // Without the length the string would end at the zero inside and hold only "ab".
  host.SetClipboardText(std::u16string(u"ab\0c", 4));
  // The host has a text already, but a clipboard that is not open hands out nothing.
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GlobalSize(data), 5 * sizeof(char16_t));
  EXPECT_EQ(std::u16string_view(static_cast<const char16_t*>(data), 4), std::u16string_view(u"ab\0c", 4));
  EXPECT_EQ(GetClipboardData(1), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
}

TEST(Clipboard, HasNoTextWhenTheHostHoldsNone) {
  RecordingHostServices host;
  // Opening succeeds without a text; only the request for data shows that there is none.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
}
