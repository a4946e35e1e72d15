/*
 * Drives the input-method object through its COM interface on the test device and checks what the
 * panel's callback, the registry and the message boxes record. The fixture makes the object and
 * registers the callback; Select then makes the window, and dispatching its paint hands the panel
 * the size. Teardown checks that no server object or callback reference is left over. The dialog
 * tests queue their input before UserOptionsDlg, because that call returns only when the dialog
 * has ended.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "ime/com/class_factory.h"
#include "ime/com/input_method_object.h"
#include "ime/com/main_window.h"
#include "ime/com/options_dialog.h"
#include "ime/com/recording_callback.h"
#include "ime/com/server_objects.h"
#include "ime/com/skarlund_class.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/keyboard/class_key_test_support.h"
#include "platform/dialogs/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/screen/screen.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/dialog_taps.h"

namespace {

constexpr CLSID kOtherClass{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

// An input method made through the class factory, with the test device's window as the input
// panel's window, at unit 1 in portrait (240 x 320).
class InputMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IClassFactory* factory = new ClassFactory(CLSID_Skarlund);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method_)), S_OK);
    // The factory counts as a live object of the server, so without this Release the check in
    // TearDown would fail.
    factory->Release();
    // Registered before Select, so that the first paint finds a callback; without one the size
    // would stay pending.
    method_->RegisterCallback(&callback_);
  }
  // Runs Deselect even for tests that selected no window. The checks follow the last Release, when
  // the references the object took must have been given back.
  void TearDown() override {
    if (method_) {
      method_->Deselect();
      method_->Release();
    }
    EXPECT_TRUE(server_objects::None());
    EXPECT_EQ(callback_.references, 1u);
  }
  // Asks the object anew on each call, as Deselect ends the window and the next Select makes
  // another.
  HWND MainWindow() { return static_cast<InputMethod*>(method_)->MainWindow(); }
  // Select makes the window but does not yet tell the panel its size; that happens in the paint
  // dispatched here.
  void SelectAndPaint() {
    ASSERT_EQ(method_->Select(device_.Window()), S_OK);
    DispatchPendingMessages();
  }

  KeyboardTestDevice device_{1};
  RecordingCallback callback_;
  IInputMethod* method_ = nullptr;
};

TEST(ClassFactoryTest, RefusesAggregationOtherClassesAndUnknownInterfaces) {
  IClassFactory* ours = new ClassFactory(CLSID_Skarlund);
  IClassFactory* other = new ClassFactory(kOtherClass);
  // Starts non-null, so the null found below must have been written by the refusing call.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(ours->CreateInstance(ours, IID_IInputMethod, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(other->CreateInstance(nullptr, IID_IInputMethod, &object), E_FAIL);
  EXPECT_EQ(ours->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(ours->QueryInterface(IID_IInputMethod, &object), E_NOINTERFACE);
  // Both factories must go before the check below, since they count as live objects themselves.
  ours->Release();
  other->Release();
  // The object made for the unknown interface went with its failed query.
  EXPECT_TRUE(server_objects::None());
}

TEST_F(InputMethodTest, AnswersOnlyItsOwnInterfaces) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(method_->QueryInterface(IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(method_->QueryInterface(IID_IUnknown, &object), S_OK);
  // The successful query added a reference; kept, it would leave the object alive after TearDown.
  static_cast<IUnknown*>(object)->Release();
  EXPECT_EQ(method_->GetImData(0, nullptr), E_NOTIMPL);
  EXPECT_EQ(method_->SetImData(0, nullptr), E_NOTIMPL);
}

TEST_F(InputMethodTest, ReportsTheKeyRowsAndAtTheFirstPaintTheToolbarToo) {
  IMINFO info{};
  // An arbitrary value, to show that GetInfo leaves the caller's cbSize as it was.
  info.cbSize = 99;
  ASSERT_EQ(method_->GetInfo(&info), S_OK);
  EXPECT_EQ(info.cbSize, 99u);
  EXPECT_EQ(info.fdwFlags, 7u);
  EXPECT_NE(info.hImageWide, nullptr);
  EXPECT_NE(info.hImageNarrow, nullptr);
  // Four rows of 36 make 144. The first paint adds the toolbar's 26, so the top becomes 320 - 170
  // = 150.
  EXPECT_EQ(info.rcSipRect, (RECT{0, 0, 240, 144}));
  SelectAndPaint();
  EXPECT_TRUE(IsWindowVisible(MainWindow()));
  // Four rows of 36 pixels and the toolbar's 26, at the bottom of the screen.
  EXPECT_EQ(callback_.sizes, (std::vector<RECT>{RECT{0, 150, 240, 320}}));
  EXPECT_EQ(callback_.cbSizes, (std::vector<DWORD>{sizeof(IMINFO)}));
  // A further paint finds no pending size, so the panel is not told again.
  InvalidateRect(MainWindow(), nullptr, FALSE);
  DispatchPendingMessages();
  EXPECT_EQ(callback_.sizes.size(), 1u);
}

TEST_F(InputMethodTest, APaintWhileThePanelIsToldTheSizeIsLeftToTheDefault) {
  int nestedPaints = 0;
  callback_.onSetImInfo = [&] {
    InvalidateRect(MainWindow(), nullptr, FALSE);
    // UpdateWindow sends the paint at once, inside the callback, while the size guard is up.
    UpdateWindow(MainWindow());
    RECT update{};
    // An empty update region means the nested paint was answered and validated. Left invalid, the
    // window would keep asking for paints.
    if (!GetUpdateRect(MainWindow(), &update, FALSE)) ++nestedPaints;
  };
  SelectAndPaint();
  EXPECT_EQ(callback_.sizes.size(), 1u);
  EXPECT_EQ(nestedPaints, 1);
}

TEST_F(InputMethodTest, AFaultInAMessageIsAnsweredByTheDefaultHandling) {
  // Thrown from inside the paint handling, so the window procedure has to stop it there.
  callback_.onSetImInfo = [] { throw std::runtime_error("input panel fault"); };
  SelectAndPaint();
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(MainWindow(), &update, FALSE));
  callback_.onSetImInfo = nullptr;
  // The size was handed over before the fault: nothing is pending any more.
  EXPECT_FALSE(static_cast<InputMethod*>(method_)->HasPendingSize());
}

TEST_F(InputMethodTest, ARotationLaysTheKeyboardOutOnce) {
  SelectAndPaint();
  // The screen is unchanged, so this message must not lead to a new layout or a second size.
  SendMessageW(MainWindow(), WM_SIZE, 0, 0);
  DispatchPendingMessages();
  EXPECT_EQ(callback_.sizes.size(), 1u);
  ASSERT_TRUE(ConfigureScreen(320, 240, 0));
  SendMessageW(MainWindow(), WM_SIZE, 0, 0);
  DispatchPendingMessages();
  const ConfigStore& config = KeyboardTestDevice::Config();
  ASSERT_EQ(callback_.sizes.size(), 2u);
  // The toolbar takes 24 pixels here, not the 26 of portrait; the row height comes from the
  // configuration, which the rotation has changed.
  EXPECT_EQ(callback_.sizes[1], (RECT{0, 240 - 4 * config.RowHeight() - 24, config.ScreenWidth(), 240}));
  SendMessageW(MainWindow(), WM_SIZE, 0, 0);
  DispatchPendingMessages();
  EXPECT_EQ(callback_.sizes.size(), 2u);
}

TEST_F(InputMethodTest, DeselectEndsTheWindowAndItsClassSoTheNextSelectMakesThemAgain) {
  SelectAndPaint();
  const HWND first = MainWindow();
  EXPECT_EQ(method_->Hiding(), S_OK);
  EXPECT_EQ(method_->Deselect(), S_OK);
  EXPECT_FALSE(IsWindow(first));
  SelectAndPaint();
  EXPECT_TRUE(IsWindow(MainWindow()));
  // A second Select without a Deselect between them fails, so callers must pair the two.
  EXPECT_EQ(method_->Select(device_.Window()), E_FAIL);
}

// The options dialog as a person answers it: each step runs while the dialog waits for input.
class OptionsDialogTest : public InputMethodTest {
 protected:
  void SetUp() override {
    InputMethodTest::SetUp();
    CreateClassKey();
  }
  // Only queues the tap; the active window is looked up when the step runs, by which time it is
  // the dialog.
  void Tap(int id) {
    host_.QueueInput([id] { TapDialogControl(GetActiveWindow(), id); });
  }
  // Sends to whichever control has the focus, so a tap on the field must come first. The text is
  // copied because the step runs after this call has returned.
  void Type(std::u16string_view text) {
    host_.QueueInput([text = std::u16string(text)] {
      for (const char16_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 0);
    });
  }
  // What the dialog shows when it opens: the field's text and the radio button checked.
  void ExpectShown(std::u16string_view folder, int checked) {
    host_.QueueInput([folder = std::u16string(folder), checked] {
      std::array<char16_t, 261> text{};
      GetDlgItemTextW(GetActiveWindow(), kSurfaceFolderFieldId, text.data(), static_cast<int>(text.size()));
      EXPECT_EQ(std::u16string(text.data()), folder);
      // Compares each of the three buttons, so a second one checked by mistake fails too.
      for (int id : {kLandscapeLeftId, kLandscapeCenterId, kLandscapeRightId})
        EXPECT_EQ(IsDlgButtonChecked(GetActiveWindow(), id) == BST_CHECKED, id == checked) << id;
    });
  }
  // "(none)" tells a value that cannot be read from one stored as empty text.
  std::u16string Stored(const char16_t* name) {
    std::array<char16_t, 261> value{};
    return ReadClassKeyString(name, value) ? std::u16string(value.data()) : u"(none)";
  }

  RecordingHostServices host_;
};

TEST_F(OptionsDialogTest, OkSavesBothValuesAndSaysWhenTheyApply) {
  // Nothing is stored yet: the field is empty and Right is the default.
  ExpectShown(u"", kLandscapeRightId);
  Tap(kLandscapeCenterId);
  Tap(kSurfaceFolderFieldId);
  Type(u"\\Storage\\More");
  Tap(kOptionsOkId);
  ASSERT_EQ(method_->UserOptionsDlg(device_.Window()), S_OK);
  // Center is stored as "1"; the cancel test below shows that "0" stands for Left.
  EXPECT_EQ(Stored(u"KeepRightOnLandscape"), u"1");
  EXPECT_EQ(Stored(u"SurfaceFolder"), u"\\Storage\\More");
  ASSERT_EQ(host_.MessageBoxes().size(), 1u);
  EXPECT_EQ(host_.MessageBoxes()[0].text, u"The change(s) will be applied after you reboot the system.");
  EXPECT_EQ(host_.MessageBoxes()[0].caption, u"Halvex Skarlund");
  EXPECT_EQ(host_.MessageBoxes()[0].type, MB_ICONINFORMATION);

  // The next opening shows what was saved.
  ExpectShown(u"\\Storage\\More", kLandscapeCenterId);
  Tap(kOptionsCancelId);
  ASSERT_EQ(method_->UserOptionsDlg(device_.Window()), S_OK);
}

TEST_F(OptionsDialogTest, CancelAndClosingChangeNothing) {
  ASSERT_TRUE(WriteClassKeyString(u"KeepRightOnLandscape", u"0"));
  ExpectShown(u"", kLandscapeLeftId);
  Tap(kLandscapeRightId);
  Tap(kSurfaceFolderFieldId);
  Type(u"x");
  Tap(kOptionsCancelId);
  ASSERT_EQ(method_->UserOptionsDlg(device_.Window()), S_OK);
  // Without input the dialog is closed.
  ASSERT_EQ(method_->UserOptionsDlg(device_.Window()), S_OK);
  EXPECT_EQ(Stored(u"KeepRightOnLandscape"), u"0");
  // Cancel must not even create the value, let alone store the typed "x".
  EXPECT_EQ(Stored(u"SurfaceFolder"), u"(none)");
  EXPECT_TRUE(host_.MessageBoxes().empty());
  // The loop of the program that opened the dialog goes on.
  MSG message;
  // A WM_QUIT left in the queue by the dialog would end that loop.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
