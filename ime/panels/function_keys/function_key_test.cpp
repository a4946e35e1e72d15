/*
 * Tests the function keys against a mock host that records the keys sent and the menus shown,
 * while settings, screen, clipboard and message boxes come from test doubles. The first fixture
 * calls the key's methods directly, passing entries back as the list pop-up would. The second puts
 * a real ListPopup behind the host, so that presses, timers and releases take the path they take
 * for a user.
 */
#include "ime/panels/function_keys/function_key.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/config/config_store.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/list_popup/list_item_button.h"
#include "ime/panels/list_popup/list_popup.h"
#include "platform/screen/screen.h"
#include "platform/services/message_box.h"
#include "platform/services/recording_host_services.h"

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SaveArg;

namespace {

// What the host was given through OnKey: the code, and the command event of a command key.
struct SentKey {
  std::uint16_t code;
  std::u16string label;
  CommandKeyEvent command;
  bool operator==(const SentKey&) const = default;
};

class FunctionKeyTest : public ::testing::Test {
 protected:
  FunctionKeyTest() {
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    // Copies what the tests compare while the call runs, because the key may be a local of the
    // sender. A key that is not a LetterKey is recorded with an empty command event.
    ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int) {
      const auto* letter = dynamic_cast<const LetterKey*>(key);
      sent_.push_back({key->KeyCode(), std::u16string(key->Label()),
                       letter ? letter->CommandEvent() : CommandKeyEvent{}});
    });
    // Keeps a copy of the entries, so a test can hand them back to the key as a choice.
    ON_CALL(host_, ShowListPopup(_, _, _, _, _)).WillByDefault(SaveArg<0>(&menu_));
  }

  // The menu the key shows for a slide down.
  std::vector<ListItem> MenuOf(FunctionKey& key) {
    // Without this, a slide that opens no menu would return the entries of the one before.
    menu_.clear();
    key.OnAction(gesture::kDown, 0);
    return menu_;
  }

  // Slots are numbered from 1 here, while the CommandSlots array that the tests read back is
  // indexed from 0.
  static void SetCommandSlot(int n, const char16_t* text) {
    KeyboardTestDevice::Config().SetCommandSlot(n, text);
  }
  static void SetSentenceSlot(int n, const char16_t* text) {
    KeyboardTestDevice::Config().SetSentenceSlot(n, text);
  }

  // Declared first and so destroyed last: the window the mock returns outlives the mock.
  KeyboardTestDevice device_{1};
  RecordingHostServices services_;
  NiceMock<MockKeyboardHost> host_;
  std::vector<ListItem> menu_;
  std::vector<SentKey> sent_;
};

std::vector<std::u16string> Labels(const std::vector<ListItem>& items) {
  std::vector<std::u16string> labels;
  for (const ListItem& item : items) labels.push_back(item.label);
  return labels;
}

// A tap shows the panel for each of the five modes. The slides are then tried on two keys: up
// toggles English on mode 0 but shows the panel on mode 1, and down on mode 1 opens a list with
// that key as its listener.
TEST_F(FunctionKeyTest, TapsBringTheirPanelUpAndSlidesOpenMenusOrSwitch) {
  for (int mode = 0; mode < FunctionKey::kModeCount; ++mode) {
    FunctionKey key(&host_, mode, 1);
    EXPECT_CALL(host_, ShowPanel(static_cast<PanelKind>(mode)));
    // The result is null because the key has acted through the host and leaves the caller no key
    // to send.
    EXPECT_EQ(key.OnAction(gesture::kTap, 0), nullptr);
    ::testing::Mock::VerifyAndClearExpectations(&host_);
  }
  FunctionKey keyboard(&host_, 0, 0);
  EXPECT_CALL(host_, ToggleEnglish());
  keyboard.OnAction(gesture::kUp, 0);
  FunctionKey numberPad(&host_, 1, 1);
  EXPECT_CALL(host_, ShowPanel(PanelKind::kNumberPad));
  numberPad.OnAction(gesture::kUp, 0);
  EXPECT_CALL(host_, ShowListPopup(_, &numberPad, 1, 0, 0));
  numberPad.OnAction(gesture::kDown, 0);
}

TEST_F(FunctionKeyTest, LaysItselfOutByModeAndBackspaceSide) {
  const ConfigStore& config = KeyboardTestDevice::Config();
  const int narrow = config.NarrowColumnWidth();
  RECT rect;
  FunctionKey key(&host_, 2, 1);
  // No Layout call is needed before this, since the constructor lays the key out. Mode 2 runs from
  // two to three column widths.
  EXPECT_EQ(*key.GetRect(&rect), (RECT{2 * narrow, 0, 3 * narrow, config.RowHeight()}));
  KeyboardTestDevice::Config().Settings.BackspaceAtLeft = 1;
  // A changed setting moves the key only when it is laid out again. The left edge goes from two
  // columns to three columns and three units.
  key.Layout(0, 0, 0);
  EXPECT_EQ(key.GetRect(&rect)->left, 3 * narrow + 3 * config.Unit());
}

// Steps the size down and up in both orientations. At the ends the stored value stays put: -2 with
// a slide down remains -2, and 1 with a slide up remains 1. The landscape rows give the results
// that portrait would: 0 goes up to 1, and 1 goes down to 0.
TEST_F(FunctionKeyTest, OptionsKeySlidesStepTheStoredKeyboardSizeWithinItsRange) {
  struct Case {
    bool landscape;
    int size;
    int result;
    int stored;
  };
  // In landscape the keyboard has a size of its own; the slides step the stored portrait size.
  const Case cases[] = {{false, 0, gesture::kDown, -1}, {false, -2, gesture::kDown, -2},
                        {false, 0, gesture::kUp, 1},    {false, 1, gesture::kUp, 1},
                        {true, 1, gesture::kUp, 1},     {true, 0, gesture::kUp, 1},
                        {true, 1, gesture::kDown, 0}};
  FunctionKey options(&host_, 4, 1);
  for (const Case& c : cases) {
    ASSERT_TRUE(c.landscape ? ConfigureScreen(320, 240, 0) : ConfigureScreen(240, 320, 0));
    KeyboardTestDevice::Config().Settings.KeyboardSize = c.size;
    // Expected in every row, including those where the size does not change.
    EXPECT_CALL(host_, Relayout());
    options.OnAction(c.result, 0);
    EXPECT_EQ(KeyboardTestDevice::Config().Settings.KeyboardSize, c.stored)
        << c.landscape << " " << c.size << " " << c.result;
    ::testing::Mock::VerifyAndClearExpectations(&host_);
  }
  // Leaves the screen in portrait, whatever the last row set.
  ASSERT_TRUE(ConfigureScreen(240, 320, 0));
}

TEST_F(FunctionKeyTest, LanguageMenuListsTheSurfacesAndMarksTheCurrentOne) {
  InstallSurfaceNameSource([] { return std::vector<std::u16string>{u"English", u"Deutsch", u"Pinyin"}; });
  ON_CALL(host_, CurrentSurfaceIndex()).WillByDefault(Return(1));
  FunctionKey keyboard(&host_, 0, 0);
  const std::vector<ListItem> menu = MenuOf(keyboard);
  // The installed source is a static that outlives the fixture, so it is taken out again before
  // later tests can see its names. The menu already holds its entries.
  InstallSurfaceNameSource(nullptr);
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(Labels(menu), (std::vector<std::u16string>{u"English", u"Deutsch", u"Pinyin"}));
  EXPECT_EQ(menu[1].value, 1);
  EXPECT_EQ(menu[2].value, 0);
  EXPECT_EQ(menu[2].id, 2);
  EXPECT_EQ(menu[2].kind, ListItemKind::kLanguageMenu);
  EXPECT_CALL(host_, SelectSurface(2));
  // Entry 2 has id 2, which reaches the host unchanged as the surface to select.
  keyboard.OnItemChosen(menu[2], menu);
}

TEST_F(FunctionKeyTest, EditMenuShowsValidCommandsAndRunsEachSlot) {
  // Five flags come first, 0 0 1 0 0, and the third is Ctrl; then 065 and 097 give the key 65 and
  // the character 97, and the rest is the label. That makes eleven digits before the label, one
  // more than the next slot has.
  SetCommandSlot(1, u"00100065097Bold");
  SetCommandSlot(2, u"0010006509");     // too short: the default
  SetCommandSlot(3, u"0010-01097Neg");  // a sign is no digit: the default
  FunctionKey edit(&host_, 3, 1);
  const std::vector<ListItem> menu = MenuOf(edit);
  EXPECT_EQ(Labels(menu),
            (std::vector<std::u16string>{u"Bold", u"Select All && Copy", u"Paste", u"Clear All"}));
  // Chooses all four entries in turn. Slot 1 sends its own command, slot 2 two keys, slot 3 one
  // and slot 4 two, which makes the six keys expected below.
  for (const ListItem& item : menu) edit.OnItemChosen(item, menu);
  const CommandKeyEvent ctrlA{.ctrl = true, .virtualKey = 65, .character = 97};
  EXPECT_EQ(sent_, (std::vector<SentKey>{{keycode::kCommandSlotKey, u"", ctrlA},
                                         {keycode::kSelectAll, u"", {}},
                                         {keycode::kCopy, u"", {}},
                                         {keycode::kPaste, u"", {}},
                                         {keycode::kSelectAll, u"", {}},
                                         {keycode::kDelete, u"", {}}}));
}

TEST_F(FunctionKeyTest, UndefinedCommandSlotUndoes) {
  FunctionKey edit(&host_, 3, 1);
  // Calls the method directly with a hand-made entry. No command was stored in slot 1, so parsing
  // fails and the id alone leads to undo.
  edit.RunCommandSlot(ListItem(u"Undo", u"Undo", 1, 0, ListItemKind::kCommandSlotMenu));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].code, keycode::kUndo);
}

TEST_F(FunctionKeyTest, SentenceChoiceTypesTheSlotOrExplainsHowToFillIt) {
  // Only slot 1 is filled; slot 2 keeps the placeholder, so the two choices below take the two
  // branches of SendSentence.
  SetSentenceSlot(1, u"Kind regards");
  FunctionKey numberPad(&host_, 1, 1);
  const std::vector<ListItem> menu = MenuOf(numberPad);
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].id, 1);
  EXPECT_EQ(menu[1].label, kEmptySlotText);
  numberPad.OnItemChosen(menu[0], menu);
  numberPad.OnItemChosen(menu[1], menu);
  // Exactly one key also shows that the unfilled slot did not type its placeholder.
  EXPECT_EQ(sent_, (std::vector<SentKey>{{keycode::kMacroKey, u"Kind regards", {}}}));
  ASSERT_EQ(services_.MessageBoxes().size(), 1u);
  EXPECT_EQ(services_.MessageBoxes()[0].text,
            u"Please copy the string to clipboard, press and hold 3 seconds to setup this slot.");
  EXPECT_EQ(services_.MessageBoxes()[0].type, MB_ICONINFORMATION);

  FunctionKey symbolPad(&host_, 2, 1);
  // The symbol pad's menu carries on after the number pad's four slots: 1 + 4 = 5.
  EXPECT_EQ(MenuOf(symbolPad)[0].id, 5);
}

TEST_F(FunctionKeyTest, LongPressStoresTheClipboardAndTheSameReleaseSendsNothing) {
  services_.SetClipboardText(u"See you at eight");
  FunctionKey numberPad(&host_, 1, 1);
  const std::vector<ListItem> menu = MenuOf(numberPad);
  // The two calls come in the order a held entry gives them: the long press first, then the choice
  // on release. Entry 2 has id 3, so the text lands at index 2 of the array.
  numberPad.OnItemLongPress(menu[2], menu);
  numberPad.OnItemChosen(menu[2], menu);
  EXPECT_EQ(TextOf(KeyboardTestDevice::Config().SentenceSlots[2]), u"See you at eight");
  EXPECT_TRUE(sent_.empty());
  // This count is what catches a lost flag. The old menu's entry still has the placeholder as its
  // label, so choosing it without the flag would send no key but would open a second box with the
  // instructions.
  ASSERT_EQ(services_.MessageBoxes().size(), 1u);
  EXPECT_EQ(services_.MessageBoxes()[0].text, u"The sentence has been saved successfully.");
  // The flag lasts for one choice only.
  numberPad.OnItemChosen(MenuOf(numberPad)[2], menu);
  // MenuOf reads the slots again, so the entry chosen this time carries the stored text.
  EXPECT_EQ(sent_, (std::vector<SentKey>{{keycode::kMacroKey, u"See you at eight", {}}}));
}

// Tries both sides of the length limit, a clipboard without text, an empty text and one with a
// zero unit inside. Each row checks the slot and the message box together.
TEST_F(FunctionKeyTest, LongPressTakesOnlyClipboardTextsOfOneTo259Units) {
  struct Case {
    std::optional<std::u16string> clipboard;
    bool stored;
  };
  // The explicit length of 5 in the last row keeps the units behind the zero, which a string made
  // from the bare literal would drop.
  const Case cases[] = {
      {std::u16string(259, u'x'), true},
      {std::u16string(260, u'x'), false},
      {std::nullopt, false},
      {u"", false},
      {std::u16string(u"ab\0cd", 5), true},  // taken up to the zero unit
  };
  FunctionKey edit(&host_, 3, 1);
  const ListItem entry(u"Paste", u"Paste", 3, 0, ListItemKind::kCommandSlotMenu);
  for (const Case& c : cases) {
    // Put back for each row, so that a refused text can be told from a stored one.
    SetCommandSlot(3, u"before");
    services_.SetClipboardText(c.clipboard);
    // The recorder keeps the boxes of earlier rows, so the count before the call is the index of
    // the new one.
    const std::size_t boxes = services_.MessageBoxes().size();
    edit.OnItemLongPress(entry, {entry});
    const RecordingHostServices::MessageBox box = services_.MessageBoxes().at(boxes);
    const std::u16string_view slot = TextOf(KeyboardTestDevice::Config().CommandSlots[2]);
    if (c.stored) {
      // With no zero unit, find gives npos and the whole text is expected; for the last row it
      // gives 2, so "ab" is.
      EXPECT_EQ(slot, c.clipboard->substr(0, c.clipboard->find(u'\0')));
      EXPECT_EQ(box.text, u"The command has been saved successfully.");
    } else {
      EXPECT_EQ(slot, u"before");
      EXPECT_EQ(box.text, u"Failed to save sentence. Please copy valid data to clipboard and try again!");
      EXPECT_EQ(box.type, MB_ICONHAND);
    }
    EXPECT_EQ(box.caption, u"Halvex Skarlund");
  }
}

}  // namespace

namespace {

// The menus shown in the real pop-up, pressed as the user presses them.
class FunctionKeyMenuTest : public FunctionKeyTest {
 protected:
  FunctionKeyMenuTest() {
    // A later ON_CALL takes precedence over the base fixture's, so the menu goes to the real
    // pop-up and menu_ is not filled.
    ON_CALL(host_, ShowListPopup(_, _, _, _, _))
        .WillByDefault([this](const std::vector<ListItem>& items, PanelListener* listener, int hide, int size,
                              int columns) { popup_.ShowMenu(items, listener, hide, size, columns); });
    // Passes the device's timers on to the pop-up, which needs them to notice that a press is
    // being held.
    device_.onTimer = [this](HWND window, UINT id) { popup_.OnTimer(window, id); };
  }

  // Valid only while the menu is shown, as it reads the rectangles of the pop-up's children; at()
  // throws if the entry does not exist.
  POINT CentreOfEntry(std::size_t index) {
    RECT rect;
    popup_.Children().at(index)->GetRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  // A member of the derived fixture, so it is built after host_ and destroyed before it.
  ListPopup popup_{&host_};
};

TEST_F(FunctionKeyMenuTest, HoldingAnUndefinedSentenceEntryStoresTheClipboardAndClosesTheMenu) {
  services_.SetClipboardText(u"***hidden");
  FunctionKey numberPad(&host_, 1, 1);
  numberPad.OnAction(gesture::kDown, 0);
  ASSERT_EQ(popup_.Items().size(), 4u);
  const POINT entry = CentreOfEntry(0);
  popup_.OnPointerDown(device_.Window(), entry.x, entry.y);
  // Time passes between press and release, which makes this a hold. The same pair of calls without
  // it, at the end of the test, is a tap.
  device_.Clock().Advance(1000);
  popup_.OnPointerUp(device_.Window(), entry.x, entry.y);
  // The slot keeps the leading stars; they are dropped only when the sentence is typed.
  EXPECT_EQ(TextOf(KeyboardTestDevice::Config().SentenceSlots[0]), u"***hidden");
  EXPECT_TRUE(sent_.empty());
  EXPECT_FALSE(popup_.HoldsItems());
  // Shown again, the slot's text is masked, and a tap types it without its marker.
  numberPad.OnAction(gesture::kDown, 0);
  EXPECT_EQ(MenuEntryText(popup_.Items()[0].DisplayText()), u"**********");
  // Reuses the point found for the first showing, so it relies on the second menu having its first
  // entry in the same place.
  popup_.OnPointerDown(device_.Window(), entry.x, entry.y);
  popup_.OnPointerUp(device_.Window(), entry.x, entry.y);
  EXPECT_EQ(sent_, (std::vector<SentKey>{{keycode::kMacroKey, u"hidden", {}}}));
}

}  // namespace
