/*
 * Drives RunDeviceMessageBox on a 240 by 320 screen with a recording host in place of a person.
 * The call returns only when the box ends, so a tap has to be queued beforehand; it runs while the
 * dialog waits for input, and notes the box's rectangle for the checks afterwards.
 */
#include "platform/dialogs/message_dialog.h"

#include <gtest/gtest.h>

#include "platform/dialogs/dialogs.h"
#include "platform/screen/screen.h"
#include "platform/services/message_box.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/dialog_taps.h"
#include "platform/windows/test_windows.h"

namespace {

class MessageDialogTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(ConfigureScreen(240, 320, 0));
  }

  // Taps the button of that id on the box then showing, and notes where the box stood.
  void TapButton(int id) {
    // The box does not exist yet when this is queued, so its window is looked up inside the step.
    host_.QueueInput([this, id] {
      const HWND box = GetActiveWindow();
      GetWindowRect(box, &box_);
      TapDialogControl(box, id);
    });
  }

  RecordingHostServices host_;
  RECT box_{};
};

TEST_F(MessageDialogTest, ATappedButtonAnswersAndTheBoxStaysOnTheScreen) {
  const struct {
    UINT type;
    int tapped;
  } cases[] = {{MB_OK | MB_ICONERROR, IDOK}, {MB_YESNO, IDNO}, {MB_YESNO, IDYES}, {MB_OKCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    TapButton(c.tapped);
    EXPECT_EQ(RunDeviceMessageBox(nullptr, u"The change(s) will be applied after you reboot the system.",
                                  u"Please confirm", c.type),
              c.tapped);
    EXPECT_GE(box_.left, 0);
    // One unit is 240 / 240 = 1 pixel here, so the box's 142 dialog units span 142 * 3/2 = 213
    // pixels.
    EXPECT_LE(box_.right, 240);
    EXPECT_GT(box_.bottom, box_.top);
  }
}

TEST_F(MessageDialogTest, ABoxClosedWithoutAnswerGivesItsDefaultAndAnUnknownTypeNothing) {
  EXPECT_EQ(RunDeviceMessageBox(nullptr, u"Failed to open Internet Explorer!", u"Skarlund", MB_OK), IDOK);
  EXPECT_EQ(RunDeviceMessageBox(nullptr, u"?", u"?", MB_YESNO | MB_DEFBUTTON2), IDNO);
  // No buttons belong to this type, so 0 comes back before a dialog is made.
  EXPECT_EQ(RunDeviceMessageBox(nullptr, u"?", u"?", 0x6), 0);
}

}  // namespace
