/*
 * Drives a real Toolbar with simulated presses and checks what reaches a mocked host. The host's
 * answers come from fields of the fixture, so a test changes the keyboard's state by assigning a
 * field and then calls Tap. Keys arrive in sent_, while other effects are checked as expected
 * calls. Since the toolbar asks for its button set at each press, a new state takes effect with
 * the next Tap.
 */
#include "ime/panels/toolbar/toolbar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ime/core/config/config_store.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/panels/surface/text_keys.h"

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

using namespace toolbar;

// A copy of the parts of a key the tests compare. The buttons send keys that are local variables,
// so a stored pointer would dangle once OnKey returns.
struct SentKey {
  std::uint16_t code;
  std::u16string label;
  bool endsWord;
  bool operator==(const SentKey&) const = default;
};

// The host's default answers read the fields when called, not when set up, so later assignments
// count. They are installed in the constructor's body, which runs after toolbar_ has been built.
class ToolbarTest : public ::testing::Test {
 protected:
  ToolbarTest() {
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    ON_CALL(host_, IsCandidateListShown()).WillByDefault([this] { return candidateList_; });
    ON_CALL(host_, ListPopupKind(_)).WillByDefault([this](int* kind) {
      // Without a list the out-parameter is left untouched and the result is false, so callers
      // must look at the result first.
      if (listKind_) *kind = *listKind_;
      return listKind_.has_value();
    });
    ON_CALL(host_, TopPanelKind()).WillByDefault([this] { return topKind_; });
    ON_CALL(host_, ChineseMode()).WillByDefault([this] { return chineseMode_; });
    ON_CALL(host_, IsComposing()).WillByDefault([this] { return composing_; });
    // The result says whether a composition exists, and the out-parameter whether it consists of
    // next-word candidates. The two are set apart so that tests can tell them from a word being
    // typed.
    ON_CALL(host_, GetCompositionState(_)).WillByDefault([this](int* associated) {
      *associated = nextWords_ ? 1 : 0;
      return composing_;
    });
    ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int) {
      sent_.push_back({key->KeyCode(), std::u16string(key->Label()), key->EndsWord()});
    });
  }

  // An empty cell becomes -1, which no button has as its id, so the list keeps its five positions.
  std::vector<int> ShownIds() {
    std::vector<int> ids;
    for (UiElement* button : toolbar_.CurrentButtonSet()) {
      ids.push_back(button ? static_cast<ToolbarButton*>(button)->Id() : -1);
    }
    return ids;
  }

  // Presses cell 0..4 of the strip and releases at `releaseX` (the same point by default).
  void Tap(int cell, std::optional<int> releaseX = std::nullopt) {
    // The middle of a 48 pixel column: cell 3 spans 144 to 192 and is pressed at 168.
    const int x = cell * 48 + 24;
    toolbar_.OnPointerDown(device_.Window(), x, kStripY);
    toolbar_.OnPointerUp(device_.Window(), releaseX.value_or(x), kStripY);
  }

  // At unit 1: four rows of 36 pixels, a gap of one, then the strip.
  static constexpr int kStripY = 150;

  // device_ and host_ are declared before toolbar_, whose constructor takes the host and lays
  // itself out, and they outlive it on destruction.
  KeyboardTestDevice device_{1};
  NiceMock<MockKeyboardHost> host_;
  bool candidateList_ = false;
  std::optional<int> listKind_;
  PanelKind topKind_ = PanelKind::kSurfaceHost;
  int chineseMode_ = 0;
  bool composing_ = false;
  // The bar's items are the next-word candidates of a commit.
  bool nextWords_ = false;
  std::vector<SentKey> sent_;
  Toolbar toolbar_{&host_};
};

TEST_F(ToolbarTest, ShowsTheButtonsOfTheListFirstAndElseOfThePanelOnTop) {
  struct Case {
    bool candidateList;
    std::optional<int> listKind;
    PanelKind top;
    int chineseMode;
    std::vector<int> ids;
  };
  // The last three cases set a list over a panel to check the precedence. The first of them has a
  // list kind as well as the candidate list, and the candidate list wins.
  const Case cases[] = {
      {false, {}, PanelKind::kSurfaceHost, 0, {kShift, kPrediction, kLanguage, kSymbolPad, kEnter}},
      {false, {}, PanelKind::kSurfaceHost, 3, {kShift, kChineseMode, kLanguage, kSymbolPad, kEnter}},
      {false, {}, PanelKind::kNumberPad, 0, {kAm, kPm, kHours, kMins, kBack}},
      {false, {}, PanelKind::kSymbolPad, 0, {kPin, kPreviousPage, kPageNumber, kNextPage, kBack}},
      {false, {}, PanelKind::kEditPad, 0, {kUndo, kRedo, kSelectAll, kClear, kBack}},
      {false, {}, PanelKind::kOptionsView, 0, {kPanelMark, kPreviousPage, kPageNumber, kNextPage, kBack}},
      {false, {}, PanelKind::kNone, 0, {kPanelMark, kPreviousPage, kPageNumber, kNextPage, kBack}},
      {true, 0, PanelKind::kSymbolPad, 0, {-1, kPreviousPage, kPageNumber, kNextPage, kBack}},
      {false, 1, PanelKind::kNumberPad, 0, {-1, -1, kLanguage, -1, kBack}},
      {false, 0, PanelKind::kSurfaceHost, 0, {-1, -1, -1, -1, kBack}},
  };
  for (const Case& c : cases) {
    candidateList_ = c.candidateList;
    listKind_ = c.listKind;
    topKind_ = c.top;
    chineseMode_ = c.chineseMode;
    EXPECT_EQ(ShownIds(), c.ids) << static_cast<int>(c.top) << " list " << c.listKind.value_or(-1);
  }
}

TEST_F(ToolbarTest, LiesOneUnitBelowTheKeyRowsInColumnsOfTheKeyboard) {
  for (const int large : {0, 1}) {
    KeyboardTestDevice::Config().Settings.LargeToolbar = large;
    // The rectangles are computed only in Layout, so a changed option needs a new call.
    toolbar_.Layout(0, 0, 0);
    // The strip starts at 4 * 36 + 1 = 145 and is 26 pixels high, or 32 with the larger toolbar,
    // so it ends at 171 or 177.
    const int bottom = 145 + (large ? 32 : 26);
    RECT bar;
    EXPECT_EQ(*toolbar_.GetRect(&bar), (RECT{0, 145, 240, bottom}));
    RECT button;
    EXPECT_EQ(*toolbar_.CurrentButtonSet()[3]->GetRect(&button), (RECT{144, 145, 192, bottom}));
  }
}

TEST_F(ToolbarTest, KeyButtonsSendCommandKeysAndWords) {
  Tap(4);  // ENTER
  topKind_ = PanelKind::kEditPad;
  // The fourth cell is the clear button, which sends two keys, so these four taps add five
  // entries.
  for (int cell = 0; cell < 4; ++cell) Tap(cell);
  topKind_ = PanelKind::kNumberPad;
  for (int cell = 0; cell < 4; ++cell) Tap(cell);
  // The label "ENTER" arrives as "ENTE" because a letter key keeps four characters here, while
  // word keys carry their full text. The keys stand in the order of the cells, not of the button
  // ids.
  EXPECT_EQ(sent_, (std::vector<SentKey>{{keycode::kEnter, u"ENTE", true},
                                         {keycode::kUndo, u"", false},
                                         {keycode::kRedo, u"", false},
                                         {keycode::kSelectAll, u"", false},
                                         {keycode::kSelectAll, u"", false},
                                         {keycode::kDelete, u"", false},
                                         {keycode::kWordKey, u"AM", true},
                                         {keycode::kWordKey, u"PM", true},
                                         {keycode::kWordKey, u"hours", true},
                                         {keycode::kWordKey, u"mins", true}}));
}

TEST_F(ToolbarTest, PageButtonsAndShiftGoToThePanelOnTopWithTheGesture) {
  EXPECT_CALL(host_, PageCommand(gesture::kTap, kShift));
  Tap(0);
  topKind_ = PanelKind::kSymbolPad;
  for (const int id : {kPin, kPreviousPage, kPageNumber, kNextPage})
    EXPECT_CALL(host_, PageCommand(gesture::kTap, id));
  // Cells 0 to 3 of the symbol pad's set are pin, previous, page number and next; the fifth, back,
  // is no page command.
  for (int cell = 0; cell < 4; ++cell) Tap(cell);
}

// Walks through the three cases of the back button from the lowest precedence to the highest.
// Earlier states stay set, so each step also shows that the new one overrides them. Clearing the
// expectations between steps keeps the fixture's default answers.
TEST_F(ToolbarTest, BackSendsBackspaceClosesTheListOrReturnsToTheKeyboard) {
  topKind_ = PanelKind::kNumberPad;
  EXPECT_CALL(host_, ShowPanel(PanelKind::kSurfaceHost));
  Tap(4);
  ::testing::Mock::VerifyAndClearExpectations(&host_);

  listKind_ = 0;
  EXPECT_CALL(host_, HideListPopup());
  EXPECT_CALL(host_, ShowPanel(_)).Times(0);
  Tap(4);
  ::testing::Mock::VerifyAndClearExpectations(&host_);

  candidateList_ = true;
  EXPECT_CALL(host_, HideListPopup()).Times(0);
  EXPECT_CALL(host_, InvalidateKeyboard());
  Tap(4);
  // A single key in total proves that the first two taps sent none.
  EXPECT_EQ(sent_, (std::vector<SentKey>{{keycode::kBackspace, u"BACK", false}}));
}

TEST_F(ToolbarTest, LanguageButtonOpensTheMenuOrSwitchesFromIt) {
  EXPECT_CALL(host_, ShowLanguageMenu());
  EXPECT_CALL(host_, ToggleEnglish()).Times(0);
  Tap(2);
  ::testing::Mock::VerifyAndClearExpectations(&host_);

  // The language button has cell 2 in the keyboard's set and in the language list's set, so the
  // same tap reaches it in both states.
  listKind_ = 1;
  EXPECT_CALL(host_, ToggleEnglish());
  EXPECT_CALL(host_, HideListPopup());
  EXPECT_CALL(host_, ShowLanguageMenu()).Times(0);
  Tap(2);
}

TEST_F(ToolbarTest, WhileComposingOnlyTheModeButtonsRest) {
  composing_ = true;
  EXPECT_CALL(host_, SetPrediction(_)).Times(0);
  EXPECT_CALL(host_, ShowLanguageMenu()).Times(0);
  EXPECT_CALL(host_, CycleChineseMode(_)).Times(0);
  EXPECT_CALL(host_, PageCommand(gesture::kTap, kShift));
  EXPECT_CALL(host_, ShowPanel(PanelKind::kSymbolPad));
  // Of the five buttons, prediction and language are held back; shift, symbol pad and enter still
  // act. The mocked ShowPanel leaves topKind_ alone, so the keyboard's set stays in place for the
  // whole loop.
  for (int cell = 0; cell < 5; ++cell) Tap(cell);
  chineseMode_ = 2;
  Tap(1);
  // The one key is from enter.
  EXPECT_EQ(sent_.size(), 1U);

  composing_ = false;
  // The mock tries the newest expectation first, so this one takes the call although the ban on
  // any mode change above still stands.
  EXPECT_CALL(host_, CycleChineseMode(2));
  Tap(1);
  chineseMode_ = 0;
  KeyboardTestDevice::Config().Settings.PredictiveInput = 1;
  EXPECT_CALL(host_, SetPrediction(0));
  Tap(1);
}

// The counterpart of the test before: the host still reports a composition, but it holds only
// suggestions and no typed keys, so the mode buttons work.
TEST_F(ToolbarTest, NextWordCandidatesLeaveTheModeButtonsFree) {
  composing_ = true;
  nextWords_ = true;
  KeyboardTestDevice::Config().Settings.PredictiveInput = 1;
  EXPECT_CALL(host_, SetPrediction(0));
  EXPECT_CALL(host_, ShowLanguageMenu());
  Tap(1);
  Tap(2);
  chineseMode_ = 3;
  EXPECT_CALL(host_, CycleChineseMode(3));
  Tap(1);
}

TEST_F(ToolbarTest, ActsOnThePressedButtonWhereverItIsReleased) {
  EXPECT_CALL(host_, ShowPanel(PanelKind::kSymbolPad));
  // Pressed at 168 on the symbol pad button and released at 5, over shift.
  Tap(3, 5);
  EXPECT_TRUE(sent_.empty());
  EXPECT_FALSE(toolbar_.CurrentButtonSet()[3]->IsPressed());
}

TEST_F(ToolbarTest, PressOnAnEmptyCellDoesNothingUntilTheRelease) {
  listKind_ = 0;
  EXPECT_CALL(host_, HideListPopup()).Times(0);
  // With this list only cell 4 holds a button. The press lands on empty cell 0 and the release at
  // 220 lies over back, which would hide the list if the release chose the button.
  toolbar_.OnPointerDown(device_.Window(), 24, kStripY);
  toolbar_.OnPointerMove(device_.Window(), 200, kStripY);
  toolbar_.OnPointerUp(device_.Window(), 220, kStripY);
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
