/*
 * Checks what a caller gets back from a choice dialog, with the headless default and with scripted
 * answers.
 */
#include "platform/services/choice_dialog.h"

#include <gtest/gtest.h>

#include "platform/services/message_box.h"
#include "platform/services/recording_host_services.h"

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

namespace {

constexpr DialogChoice kResolutions[] = {{1001, u"QVGA/WQVGA/SQVGA", u"240×320/400×240/240×240"},
                                         {1002, u"VGA/WVGA/SVGA", u"480×640/800×480/480×480"}};

// No services are installed here, so the default ones write the question as one line and pick
// nothing.
TEST(ChoiceDialogTest, HeadlessDialogsCloseWithoutAChoice) {
  CaptureStderr();
  EXPECT_EQ(ShowChoiceDialog(nullptr, u"Dialog", u"Please select resolution of your screen.", kResolutions),
            IDCANCEL);
  EXPECT_EQ(GetCapturedStderr(),
            "[dialog] Dialog: Please select resolution of your screen. [QVGA/WQVGA/SQVGA] [VGA/WVGA/SVGA] -> "
            "closed\n");
}

TEST(ChoiceDialogTest, OnlyAnOfferedChoiceIsAnswered) {
  RecordingHostServices host;
  // The second answer, 7, is no id in the list and comes back as IDCANCEL. The third stays unused,
  // because the call without choices returns before the host is asked, which leaves two recorded
  // dialogs.
  host.AnswerChoiceDialogs({1002, 7, 1001});
  EXPECT_EQ(ShowChoiceDialog(nullptr, u"Dialog", u"Which?", kResolutions), 1002);
  EXPECT_EQ(ShowChoiceDialog(nullptr, u"Dialog", u"Which?", kResolutions), IDCANCEL);
  EXPECT_EQ(ShowChoiceDialog(nullptr, u"Dialog", u"Which?", {}), IDCANCEL);  // never shown
  ASSERT_EQ(host.ChoiceDialogs().size(), 2u);
  EXPECT_EQ(host.ChoiceDialogs()[0],
            (RecordingHostServices::ChoiceDialog{
                u"Dialog", u"Which?", {u"QVGA/WQVGA/SQVGA", u"VGA/WVGA/SVGA"}, 1002}));
}

}  // namespace
