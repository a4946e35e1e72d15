/*
 * Drives a ListPopup through pointer presses, page commands and a test clock, and checks what it
 * shows and what it reports. The fixture joins the pop-up to a mock host and a test device whose
 * timers lead back to the pop-up, so advancing the clock can complete a long press.
 * RecordingListener collects the reports by label. Expected rectangles are computed from the same
 * configuration values that the layout uses.
 */
#include "ime/panels/list_popup/list_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/config/config_store.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/host/panel_listener.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/words/fake_language_engine.h"
#include "ime/panels/list_popup/list_item_button.h"
#include "platform/services/recording_host_services.h"

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// Records what the pop-up reports, and runs a test's reaction to a choice.
class RecordingListener : public PanelListener {
 public:
  void OnListDismissed(const std::vector<ListItem>&) override { ++dismissed; }
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>&) override {
    chosen.push_back(item.label);
    // Runs inside the pop-up's call to its listener, which lets a test open another list from
    // within a choice.
    if (onChosen) onChosen();
  }
  void OnItemLongPress(const ListItem& item, const std::vector<ListItem>&) override {
    longPressed.push_back(item.label);
  }

  std::vector<std::u16string> chosen;
  std::vector<std::u16string> longPressed;
  int dismissed = 0;
  std::function<void()> onChosen;
};

// Labels are "w0", "w1" and so on, so a label tells the entry's index in the list.
std::vector<ListItem> Entries(int count, ListItemKind kind = ListItemKind::kPlain) {
  std::vector<ListItem> items;
  for (int i = 0; i < count; ++i) {
    const std::u16string label = u"w" + WideFromInt(i);
    items.emplace_back(label, label, i, 0, kind);
  }
  return items;
}

class ListPopupTest : public ::testing::Test {
 protected:
  ListPopupTest() {
    // The pop-up sets its long-press timer on the host's window, so that must be the device's
    // window for onTimer to be reached.
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    // Reads engine_ at each call, so a test can install an engine after the fixture is built.
    ON_CALL(host_, ActiveEngine()).WillByDefault([this] { return engine_; });
    device_.onTimer = [this](HWND window, UINT id) { popup_.OnTimer(window, id); };
    device_.Clock().Advance(1000);
  }

  // The cast is needed because GetRect is not a const method.
  static POINT CentreOf(const UiElement& element) {
    RECT rect;
    const_cast<UiElement&>(element).GetRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // Children come in the order they were added: entries first, then the upper and the lower arrow
  // if present.
  const ListItemButton& Button(std::size_t index) const {
    return *static_cast<const ListItemButton*>(popup_.Children().at(index));
  }
  RECT RectOf(std::size_t index) const {
    RECT rect;
    const_cast<ListItemButton&>(Button(index)).GetRect(&rect);
    return rect;
  }
  void Down(POINT p) { popup_.OnPointerDown(device_.Window(), p.x, p.y); }
  void Move(POINT p) { popup_.OnPointerMove(device_.Window(), p.x, p.y); }
  void Up(POINT p) { popup_.OnPointerUp(device_.Window(), p.x, p.y); }
  // The clock does not move between press and release, so no long press can come in between.
  void Tap(std::size_t button) {
    const POINT p = CentreOf(Button(button));
    Down(p);
    Up(p);
  }
  // Starts at the fifth button, so the page shown needs at least five children. For dx = 40 the
  // moves reach 10, 20, 30 and 40; the final release may come after the slide has already ended
  // the press.
  void SlideAcross(int dx) {
    const POINT p = CentreOf(Button(4));
    Down(p);
    for (int step = 1; step <= 4; ++step) Move({p.x + dx * step / 4, p.y});
    Up({p.x + dx, p.y});
  }
  // ItemIndex counts through the whole list, not within the page, so it can index Items()
  // directly.
  std::u16string FirstShown() const {
    return popup_.Items()[static_cast<std::size_t>(Button(0).ItemIndex())].label;
  }

  KeyboardTestDevice device_{1};
  RecordingHostServices services_;
  NiceMock<MockKeyboardHost> host_;
  FakeLanguageEngine* engine_ = nullptr;
  RecordingListener listener_;
  // Declared after the host and the listener it points to, and therefore destroyed before them.
  ListPopup popup_{&host_};
};

TEST_F(ListPopupTest, NineteenCandidatesMakeThreePagesTheLastWithOneItem) {
  // 19 entries fill two pages of nine and leave one for the third.
  popup_.Show(Entries(19, ListItemKind::kCandidateList), &listener_, 1, 0);
  EXPECT_EQ(popup_.PageLabel(), u"1/3");
  EXPECT_EQ(popup_.Children().size(), 9u);
  popup_.OnPageCommand(0, pagecommand::kNextPage);
  popup_.OnPageCommand(0, pagecommand::kNextPage);
  EXPECT_EQ(popup_.PageLabel(), u"3/3");
  EXPECT_EQ(popup_.Children().size(), 1u);
  EXPECT_EQ(FirstShown(), u"w18");
  popup_.OnPageCommand(0, pagecommand::kNextPage);  // out of range: nothing
  EXPECT_EQ(popup_.PageLabel(), u"3/3");
  popup_.OnPageCommand(0, pagecommand::kPreviousPage);
  EXPECT_EQ(popup_.PageLabel(), u"2/3");
}

TEST_F(ListPopupTest, PageItemsFillAThreeByThreeGridOrMakeRoomForTheArrows) {
  const ConfigStore& config = KeyboardTestDevice::Config();
  const int row = config.RowHeight();
  const int width = 5 * config.ColumnWidth();
  const int unit = config.Unit();
  popup_.Show(Entries(12, ListItemKind::kCandidateList), &listener_, 1, 0);
  // Place 4 is the middle cell: column 1, row 1, with its top two rows down because the first row
  // is left free.
  EXPECT_EQ(RectOf(4), (RECT{width / 3, 2 * row, 2 * (width / 3), 3 * row}));
  KeyboardTestDevice::Config().Settings.ToolbarHidden = 1;
  popup_.Show(Entries(12, ListItemKind::kCandidateList), &listener_, 1, 0);
  // Nine items of the first page plus the two arrows.
  ASSERT_EQ(popup_.Children().size(), 11u);
  const int cell = (width - 36 * unit) / 3;
  // Place 8 is the last cell, column 2 and row 2, now measured in the narrower columns.
  EXPECT_EQ(RectOf(8), (RECT{2 * cell, 3 * row, 3 * cell, 4 * row}));
  // The arrows follow the nine items as children 9 and 10 and halve the height of the three rows.
  EXPECT_EQ(RectOf(9), (RECT{width - 36 * unit, row, width, row + 3 * row / 2}));
  EXPECT_EQ(RectOf(10), (RECT{width - 36 * unit, row + 3 * row / 2, width, row + 3 * row}));
  // With the arrows, the upper one turns forward and the lower one back.
  Tap(9);
  EXPECT_EQ(popup_.PageLabel(), u"2/2");
  // The second page holds three items, so the lower arrow is now child 4; counting from the end
  // finds it on either page.
  Tap(popup_.Children().size() - 1);
  EXPECT_EQ(popup_.PageLabel(), u"1/2");
  EXPECT_TRUE(listener_.chosen.empty());
}

TEST_F(ListPopupTest, TheFirstSlideOfAListDecidesWhichWayIsForward) {
  struct Case {
    int firstSlide;
    int secondSlide;
    std::u16string afterFirst;
    std::u16string afterSecond;
  };
  // Each first slide reaches page 2 whatever its direction; the second goes on if it repeats that
  // direction and back if it reverses it.
  const Case cases[] = {
      {40, 40, u"2/3", u"3/3"},    // right first: right goes on
      {-40, -40, u"2/3", u"3/3"},  // left first: left goes on
      {40, -40, u"2/3", u"1/3"},
  };
  for (const Case& c : cases) {
    // Showing the list again makes the forward direction unknown, so the cases do not affect each
    // other.
    popup_.Show(Entries(19, ListItemKind::kCandidateList), &listener_, 1, 0);
    SlideAcross(c.firstSlide);
    EXPECT_EQ(popup_.PageLabel(), c.afterFirst) << c.firstSlide;
    SlideAcross(c.secondSlide);
    EXPECT_EQ(popup_.PageLabel(), c.afterSecond) << c.firstSlide << " " << c.secondSlide;
  }
  // Slides begin on a button, yet none of them may count as a tap on it.
  EXPECT_TRUE(listener_.chosen.empty());
}

TEST_F(ListPopupTest, ATapChoosesAndHidesTheList) {
  popup_.Show(Entries(3, ListItemKind::kCandidateList), &listener_, 1, 0);
  Tap(1);
  EXPECT_EQ(listener_.chosen, (std::vector<std::u16string>{u"w1"}));
  EXPECT_FALSE(popup_.HoldsItems());
  // Closing after a choice does not count as a dismissal: the pop-up hides itself without
  // notifying.
  EXPECT_EQ(listener_.dismissed, 0);
}

TEST_F(ListPopupTest, ALongPressOnACandidateRaisesItsPriorityAndChoosesIt) {
  FakeLanguageEngine engine;
  engine_ = &engine;
  popup_.Show(Entries(3, ListItemKind::kCandidateList), &listener_, 1, 0);
  const POINT p = CentreOf(Button(2));
  Down(p);
  // Exactly the long-press delay, so the timer fires while the finger is still down.
  device_.Clock().Advance(1000);
  EXPECT_EQ(engine.priorityChanges, (std::vector<std::pair<std::u16string, int>>{{u"w2", 5}}));
  EXPECT_EQ(listener_.chosen, (std::vector<std::u16string>{u"w2"}));
  EXPECT_FALSE(popup_.HoldsItems());
  // The long press has already answered this press, so its release must not choose a second time.
  Up(p);
  EXPECT_EQ(listener_.chosen.size(), 1u);
}

TEST_F(ListPopupTest, ALongPressOnAMenuEntryIsReportedAsSuch) {
  // A menu is not paged, so the same gesture arrives as a long press and not as a choice; it still
  // closes the menu.
  popup_.ShowMenu(Entries(3), &listener_, 1, 0, 0);
  const POINT p = CentreOf(Button(0));
  Down(p);
  device_.Clock().Advance(1000);
  Up(p);
  EXPECT_EQ(listener_.longPressed, (std::vector<std::u16string>{u"w0"}));
  EXPECT_TRUE(listener_.chosen.empty());
  EXPECT_FALSE(popup_.HoldsItems());
}

TEST_F(ListPopupTest, AMenuOpenedByAChoiceStaysShown) {
  popup_.ShowMenu(Entries(2), &listener_, 1, 0, 0);
  listener_.onChosen = [this] {
    listener_.onChosen = nullptr;
    // Called while the first choice is being reported and the old entries are still held, which is
    // what makes the pop-up keep the new menu.
    popup_.ShowMenu(Entries(3), &listener_, 1, 0, 0);
  };
  Tap(0);
  ASSERT_TRUE(popup_.HoldsItems());
  EXPECT_EQ(popup_.Items().size(), 3u);
  // The follow-up menu answers its own choice and closes.
  Tap(2);
  EXPECT_EQ(listener_.chosen, (std::vector<std::u16string>{u"w0", u"w2"}));
  EXPECT_FALSE(popup_.HoldsItems());
}

// The counterpart of the previous test: replacing a menu from outside a choice must not leave it
// marked to stay open.
TEST_F(ListPopupTest, AMenuReplacingAShownListOutsideAChoiceClosesOnItsChoice) {
  popup_.ShowMenu(Entries(2), &listener_, 1, 0, 0);
  popup_.ShowMenu(Entries(2), &listener_, 1, 0, 0);
  Tap(0);
  EXPECT_FALSE(popup_.HoldsItems());
}

TEST_F(ListPopupTest, MenuRowsShareTheKeyRows) {
  const int row = KeyboardTestDevice::Config().RowHeight();
  const int width = 5 * KeyboardTestDevice::Config().ColumnWidth();
  struct Case {
    int count;
    int sizeToCount;
    int rowHeight;
  };
  // For a row height of 40 the entries are 30, 60 and 20 high: two entries in four places, two
  // sized to their count, and six that need more than four places.
  const Case cases[] = {{2, 0, 3 * row / 4}, {2, 1, 3 * row / 2}, {6, 0, 3 * row / 6}};
  for (const Case& c : cases) {
    popup_.ShowMenu(Entries(c.count), &listener_, 1, c.sizeToCount, 0);
    // Entry 1 starts one entry height below the free top row, so its rectangle shows both the
    // offset and the height.
    EXPECT_EQ(RectOf(1), (RECT{0, row + c.rowHeight, width, row + 2 * c.rowHeight})) << c.count;
    const RECT last = RectOf(static_cast<std::size_t>(c.count - 1));
    // The menu must end within the three key rows below the top one; integer division may leave it
    // a little short.
    EXPECT_LE(last.bottom, 4 * row);
  }
}

TEST_F(ListPopupTest, MenuTextsHideSecretsAndCutLongTexts) {
  EXPECT_EQ(MenuEntryText(u"***secret"), u"**********");
  // The prefix alone hides nothing and is shown unchanged.
  EXPECT_EQ(MenuEntryText(u"***"), u"***");
  EXPECT_EQ(MenuEntryText(std::u16string(31, u'a')), std::u16string(30, u'a') + u"...");
  // Thirty units is the longest text left uncut.
  EXPECT_EQ(MenuEntryText(std::u16string(30, u'a')), std::u16string(30, u'a'));
}

TEST_F(ListPopupTest, HideTellsTheListenerOnlyWhenAsked) {
  popup_.ShowMenu(Entries(2), &listener_, 1, 0, 0);
  popup_.Hide(0);
  EXPECT_EQ(listener_.dismissed, 0);
  popup_.ShowMenu(Entries(2), &listener_, 1, 0, 0);
  popup_.Hide(1);
  EXPECT_EQ(listener_.dismissed, 1);
  EXPECT_FALSE(popup_.HoldsItems());
  EXPECT_TRUE(popup_.Children().empty());
}

// With no listener the press marks no button, so the release neither chooses nor hides.
TEST_F(ListPopupTest, WithoutAListenerPressesChooseNothing) {
  popup_.ShowMenu(Entries(2), nullptr, 1, 0, 0);
  Tap(0);
  EXPECT_TRUE(popup_.HoldsItems());
}

TEST_F(ListPopupTest, StrokesOverTheChineseCandidateListAreStrokeKeys) {
  FakeLanguageEngine chinese(false);
  engine_ = &chinese;
  popup_.Show(Entries(3, ListItemKind::kCandidateList), &listener_, 1, 0);
  std::vector<std::uint16_t> sent;
  ON_CALL(host_, OnKey(_, _, _)).WillByDefault([&](KeyObject* key, int, int filter) {
    sent.push_back(key->KeyCode());
    // The pop-up passes 1 as the last argument of OnKey for a stroke.
    EXPECT_EQ(filter, 1);
  });
  popup_.OnSlidePath(pathclass::kRightward);
  popup_.OnSlidePath(pathclass::kNone);
  // Two paths were reported but only one key is expected, as kNone sends none.
  EXPECT_EQ(sent, (std::vector<std::uint16_t>{8191}));
  // The one beep expected is the warning for kNone; a recognised stroke beeps only when
  // SoundEffects is on.
  EXPECT_EQ(services_.Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
}

}  // namespace
