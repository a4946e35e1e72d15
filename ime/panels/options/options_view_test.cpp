/*
 * Drives a real OptionsView through pointer events and page commands against a mocked host, and
 * checks the settings stored, the host calls made, and the boxes and programs recorded. The
 * fixture keeps the list and the listener from the last ShowListPopup call, so a test taps a menu
 * row first and then answers with Choose. Animation is off unless a test switches it on.
 */
#include "ime/panels/options/options_view.h"

#include <gtest/gtest.h>

#include "ime/core/config/setting_ids.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/options/option_table.h"
#include "ime/panels/pads/pad_test_support.h"
#include "platform/services/recording_host_services.h"

using testing::_;
using testing::Return;

namespace {

// Written out again because the row's own caption is local to its source file; the two must be
// changed together.
constexpr char16_t kCaption[] = u"Halvex Skarlund";
constexpr char16_t kRebootText[] = u"This option only applies after rebooting!";

class OptionsViewTest : public PadTest {
 protected:
  OptionsViewTest() {
    Settings().AnimateTransitions = 0;
    // Stands in for the pop-up: it shows nothing, but keeps a copy of the entries and the listener
    // to answer.
    ON_CALL(host_, ShowListPopup(_, _, _, _, _))
        .WillByDefault([this](const std::vector<ListItem>& items, PanelListener* listener, int, int, int) {
          menu_ = items;
          menuListener_ = listener;
        });
  }

  // The middle of row `position` (0..3) of the page shown.
  POINT RowCentre(int position) {
    RECT rect;
    // Asks the row for its own rectangle, so position means the place in the page's list, whatever
    // the row's place on the screen.
    view_.Page(view_.CurrentPage())[static_cast<std::size_t>(position)]->GetRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  void TapRow(int position) {
    Down(view_, RowCentre(position));
    Up(view_, RowCentre(position));
  }
  // Moves twice the same way, to 20 and then 40 pixels for a dx of 20, and then releases, so the
  // release that follows a slide is exercised too.
  void SlideAcross(int dx) {
    const POINT start = RowCentre(1);
    Down(view_, start);
    Move(view_, {start.x + dx, start.y});
    Move(view_, {start.x + 2 * dx, start.y});
    Up(view_, {start.x + 2 * dx, start.y});
  }
  std::vector<std::u16string> MenuLabels() const {
    std::vector<std::u16string> labels;
    // The star marks an entry whose value is not 0, which is how MenuOf flags the current one.
    for (const ListItem& item : menu_) labels.push_back(item.label + (item.value ? u"*" : u""));
    return labels;
  }
  // Needs a menu opened by an earlier tap, as at() throws on an empty list. The id serves as the
  // position because entries are numbered in order.
  void Choose(int id) { menuListener_->OnItemChosen(menu_.at(static_cast<std::size_t>(id)), menu_); }

  RecordingHostServices services_;
  OptionsView view_{&host_};
  std::vector<ListItem> menu_;
  PanelListener* menuListener_ = nullptr;
};

// Every row, page by page: its label, the setting its box shows, what a click stores, and
// whether it relayouts or asks for a restart.
TEST_F(OptionsViewTest, EveryRowShowsItsLabelAndFlipsItsSetting) {
  const struct {
    int page, position, index;
    std::u16string_view label;
    int setting;  // -1 for the menu rows
    bool relayout, reboot;
  } rows[] = {
      {0, 0, 0, u"Adjust keyboard size...", -1, false, false},
      {0, 1, 1, u"Adjust keyboard layout...", -1, false, false},
      {0, 2, 2, u"Check version...", -1, false, false},
      {0, 3, 3, u"Open help menu...", -1, false, false},
      {1, 0, 16, u"Disable layout switch by swipe", kSettingNoSwipeLayoutSwitch, false, false},
      {1, 1, 6, u"Enable mistyping correction", kSettingMistypingCorrection, true, false},
      {1, 2, 7, u"Predict next word", kSettingPredictNextWord, false, false},
      {1, 3, 5, u"Enable mixed language input", kSettingMixedLanguageInput, false, false},
      {2, 0, 8, u"Append SPACE automatically", kSettingAutoSpace, false, false},
      {2, 1, 9, u"Enable sound effect", kSettingSoundEffects, false, false},
      {2, 2, 10, u"Enable button press effect", kSettingButtonPressEffect, false, false},
      {2, 3, 19, u"Enable toolbox", kSettingToolbarHidden, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    while (view_.CurrentPage() != row.page) view_.OnPageCommand(0, 5);
    auto* shown = static_cast<OptionRow*>(view_.Page(row.page)[static_cast<std::size_t>(row.position)]);
    EXPECT_EQ(shown->Index(), row.index);
    EXPECT_EQ(OptionLabel(row.index), row.label);
    // Menu rows are checked for index and label only; a tap would open a list or a box instead of
    // flipping a setting.
    if (row.setting < 0) continue;
    const bool before = OptionChecked(row.index);
    // Set anew for each row and cleared after the tap, so one row's calls cannot count for the
    // next. Times(0) makes an unwanted layout fail the test.
    EXPECT_CALL(host_, Relayout()).Times(row.relayout ? 1 : 0);
    EXPECT_CALL(host_, InvalidateKeyboard());
    TapRow(row.position);
    testing::Mock::VerifyAndClearExpectations(&host_);
    EXPECT_NE(OptionChecked(row.index), before);
    // "Enable toolbox" shows the toolbar's presence: checked while setting 54 is 0.
    const int stored = ReadSettingDword(row.setting);
    // A toolbox row that was checked has 1 stored after the tap, so stored and before agree there;
    // for the other rows the stored value agrees with the box after the tap.
    EXPECT_EQ(stored != 0, row.index == 19 ? before : !before);
    // Looks at the newest box only. The earlier check rows show none and the toolbox row comes
    // last; a row listed after it would still find its message here.
    const bool rebooted =
        !services_.MessageBoxes().empty() && services_.MessageBoxes().back().text == kRebootText;
    EXPECT_EQ(rebooted, row.reboot);
  }
  // The toolbar built at start stays with the setting held, until the next start.
  EXPECT_EQ(Settings().ToolbarHidden, 0);
}

TEST_F(OptionsViewTest, OptionsWithoutRowsKeepTheirRules) {
  EXPECT_EQ(OptionLabel(22), u"Enable Stroke Support on");
  FlipOption(22);
  EXPECT_EQ(Settings().StrokeSupport, 1);
  EXPECT_EQ(ReadSettingDword(kSettingStrokeSupport), 1);
  // The larger toolbar is saved as the opposite of what is held, which waits for a restart.
  FlipOption(17);
  FlipOption(17);
  EXPECT_EQ(Settings().LargeToolbar, 0);
  EXPECT_EQ(ReadSettingDword(kSettingLargeToolbar), 1);
  EXPECT_FALSE(OptionChecked(17));
  // "SetDefault": missing shows checked and writes "0", then "1".
  EXPECT_TRUE(OptionChecked(12));
  FlipOption(12);
  EXPECT_FALSE(OptionChecked(12));
  FlipOption(12);
  EXPECT_TRUE(OptionChecked(12));
  // Index 25 has a label, yet is as idle as the four without one.
  for (int unused : {13, 14, 15, 18, 25}) {
    FlipOption(unused);
    EXPECT_FALSE(OptionChecked(unused));
  }
}

TEST_F(OptionsViewTest, PageButtonsWrapWithoutAnimation) {
  // Switched on to show that page commands do not animate even then.
  Settings().AnimateTransitions = 1;
  // Command 6 goes from page 0 to 2, and 5 twice goes to 0 and then 1. That makes three redraws,
  // and command 4 must not add a fourth.
  EXPECT_CALL(host_, RedrawToolbarButtons(9)).Times(3);
  view_.OnPageCommand(0, 6);
  EXPECT_EQ(view_.PageLabel(), u"3/3");
  view_.OnPageCommand(0, 5);
  view_.OnPageCommand(0, 5);
  view_.OnPageCommand(0, 4);  // not a page command of the view
  EXPECT_EQ(view_.PageLabel(), u"2/3");
  EXPECT_EQ(view_.Children(), view_.Page(1));
  EXPECT_FALSE(TransitionPlayer::Instance(&host_)->IsRunning());
}

TEST_F(OptionsViewTest, SlidesTurnPagesWithoutClickingARow) {
  EXPECT_CALL(host_, InvalidateKeyboard()).Times(0);
  EXPECT_CALL(host_, ShowListPopup(_, _, _, _, _)).Times(0);
  // Three leftward slides go once round, the last from page 2 to 0; the rightward one after them
  // wraps the other way, from 0 to 2.
  for (int page : {1, 2, 0}) {
    SlideAcross(-20);
    EXPECT_EQ(view_.CurrentPage(), page);
  }
  SlideAcross(20);
  EXPECT_EQ(view_.CurrentPage(), 2);
  EXPECT_FALSE(TransitionPlayer::Instance(&host_)->IsRunning());
  // The release after a slide's own end does nothing.
  Up(view_, RowCentre(0));
  EXPECT_EQ(services_.MessageBoxes().size(), 0u);
}

TEST_F(OptionsViewTest, ASlideAnimatesWhenAnimatedPageChangesAreOn) {
  Settings().AnimateTransitions = 1;
  TransitionPlayer& player = *TransitionPlayer::Instance(&host_);
  SlideAcross(-20);
  EXPECT_TRUE(player.IsRunning());
  // The new page is already in place while the slide is running.
  EXPECT_EQ(view_.Children(), view_.Page(1));
  player.Start(nullptr, device_.Window(), nullptr);  // ends the slide
}

TEST_F(OptionsViewTest, AReleaseOutsideEveryRowClicksNothing) {
  EXPECT_CALL(host_, InvalidateKeyboard()).Times(0);
  // The rows end no lower than four row heights, so 5 pixels more is outside them all.
  const POINT below{RowCentre(3).x, 4 * KeyboardTestDevice::Config().RowHeight() + 5};
  Down(view_, RowCentre(3));
  Up(view_, below);
}

TEST_F(OptionsViewTest, TheSizeMenuMarksTheSizeAndAnotherSizeReturnsToTheKeyboard) {
  TapRow(0);
  EXPECT_EQ(MenuLabels(), (std::vector<std::u16string>{u"Large", u"Standard*", u"Small", u"X Small"}));
  EXPECT_CALL(host_, ShowPanel(_)).Times(0);
  Choose(1);  // the size it has
  testing::Mock::VerifyAndClearExpectations(&host_);
  // The order is part of the check: the layout at the new size comes before the keyboard is shown.
  testing::InSequence order;
  EXPECT_CALL(host_, Relayout());
  EXPECT_CALL(host_, ShowPanel(PanelKind::kSurfaceHost));
  Choose(2);
  EXPECT_EQ(ReadSettingDword(kSettingKeyboardSize), -1);
}

TEST_F(OptionsViewTest, TheLayoutMenuStoresBothSettingsOrSaysTheStrokeSurfaceHasNone) {
  // Each choice differs from the one before, starting from entry 0. Choosing the marked entry
  // would be ignored, and the expected host calls would not come.
  const struct { int id, fullQwerty, phonePad; } choices[] = {{1, 0, 1}, {2, 0, 0}, {0, 1, 0}};
  int current = 0;
  for (const auto& choice : choices) {
    TapRow(1);
    ASSERT_EQ(menu_.size(), 3u);
    EXPECT_EQ(menu_[static_cast<std::size_t>(current)].value, 1);
    EXPECT_CALL(host_, ReselectKeySets());
    EXPECT_CALL(host_, ShowPanel(PanelKind::kSurfaceHost));
    Choose(choice.id);
    testing::Mock::VerifyAndClearExpectations(&host_);
    EXPECT_EQ(ReadSettingDword(kSettingFullQwerty), choice.fullQwerty);
    EXPECT_EQ(ReadSettingDword(kSettingPhonePad), choice.phonePad);
    current = choice.id;
  }
  // Emptied, so the check after the tap can tell that no new list was opened.
  menu_.clear();
  ON_CALL(host_, IsStrokeSurface()).WillByDefault(Return(true));
  TapRow(1);
  EXPECT_TRUE(menu_.empty());
  // Ends the test if there is no box, since back() on an empty vector is undefined.
  ASSERT_FALSE(services_.MessageBoxes().empty());
  EXPECT_EQ(services_.MessageBoxes().back(),
            (RecordingHostServices::MessageBox{device_.Window(),
                                               u"The current language doesn't support layout switching!",
                                               kCaption, MB_OK, IDOK}));
}

TEST_F(OptionsViewTest, TheVersionRowShowsTheVersion) {
  TapRow(2);
  ASSERT_EQ(services_.MessageBoxes().size(), 1u);
  EXPECT_EQ(services_.MessageBoxes()[0].text, u"Halvex Skarlund v4.0 Orvane Edition!");
  EXPECT_EQ(services_.MessageBoxes()[0].type, MB_ICONINFORMATION);
}

TEST_F(OptionsViewTest, TheHelpMenuOpensPagesInTheBrowserAsOneArgument) {
  TapRow(3);
  EXPECT_EQ(MenuLabels(), (std::vector<std::u16string>{u"Open help document", u"Check updates online",
                                                       u"Open learning tutorial"}));
  Choose(1);
  // No page beside an unloaded skarlund.dll: the browser is not started and the box says so.
  Choose(0);
  using Program = RecordingHostServices::StartedProgram;
  ASSERT_EQ(services_.StartedPrograms().size(), 1u);
  EXPECT_EQ(services_.StartedPrograms()[0],
            (Program{u"\\windows\\iexplore.exe", {u"https://updates.halvex.invalid/updateservice.aspx?"}}));
  ASSERT_EQ(services_.MessageBoxes().size(), 1u);
  EXPECT_EQ(services_.MessageBoxes()[0].text, u"Failed to open Internet Explorer!");
  EXPECT_EQ(services_.MessageBoxes()[0].type, MB_ICONERROR);
  // This time the address is there but the start fails, which must end in a box just as the
  // missing page did.
  services_.SetProgramsStart(false);
  Choose(1);
  EXPECT_EQ(services_.MessageBoxes().size(), 2u);
}

}  // namespace
