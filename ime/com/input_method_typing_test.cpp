// The input-method object as the input panel drives it, with typing and painting together: the
// skin the build generated, the controller the main window makes, an engine answering from a word
// list, and the input panel's callback writing down what the application receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "ime/com/class_factory.h"
#include "ime/com/input_method_object.h"
#include "ime/com/skarlund_class.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/popups/more_button.h"
#include "ime/core/skin/installed_skin.h"
#include "ime/keyboard/class_key_test_support.h"
#include "ime/keyboard/typing_test_support.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "ime/panels/tips/tip_text.h"
#include "platform/graphics/test_canvas.h"

namespace {

using Events = std::vector<std::u16string>;

class InputMethodTypingTest : public ::testing::Test {
 protected:
  static constexpr int kUnit = 2;  // the installed skin is the VGA one

  void SetUp() override {
    CreateClassKey();
    // The first-start tips would take the presses.
    for (int tip :
         {kTipLayoutSwitch, kTipClearBackspace, kTipCapitalSlide, kTipSymbolSlide, kTipCandidateSlides})
      WriteSettingDword(tip, 1);
    skin_.emplace(TEST_MODULE_PATH);
    IClassFactory* factory = new ClassFactory(CLSID_Skarlund);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method_)), S_OK);
    factory->Release();
    method_->RegisterCallback(&panel_);
    ASSERT_EQ(method_->Select(device_.Window()), S_OK);
    DispatchPendingMessages();
    controller_ = KeyboardController::Instance(nullptr, nullptr, nullptr);
    controller_->SetEngineForTesting(&engine_);
    engine_.dictionary = {u"hello", u"help", u"world"};
  }
  void TearDown() override {
    controller_->ResetComposition();
    controller_->SetEngineForTesting(nullptr);
    method_->Deselect();
    method_->Release();
    skin_.reset();
  }

  HWND MainWindow() { return static_cast<InputMethod*>(method_)->MainWindow(); }
  // Each key as the surfaces make it, and what it paints dispatched.
  void Type(std::u16string_view text) {
    for (char16_t c : text) {
      // The typed keys are kept by the controller, as the surfaces' keys live on.
      letters_.push_back(std::make_unique<LetterKey>(c, std::u16string(1, c), kCharacterKeyFlags));
      controller_->OnKey(letters_.back().get(), 0, 0);
      DispatchPendingMessages();
    }
  }
  // A tap at a point of the keyboard window.
  void Tap(POINT point) {
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    SendMessageW(MainWindow(), WM_LBUTTONDOWN, 0, at);
    SendMessageW(MainWindow(), WM_LBUTTONUP, 0, at);
    DispatchPendingMessages();
  }
  // The More button as it paints now, in a picture of its own.
  std::vector<COLORREF> MoreButtonPicture() {
    const int width = 44 * kUnit;
    const int height = 30 * kUnit;
    TestCanvas canvas(width, height, RGB(1, 2, 3));
    MoreButton::Instance()->Paint(canvas.dc(), RECT{0, 0, width, height});
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels.push_back(canvas.At(x, y));
    }
    return pixels;
  }

  KeyboardTestDevice device_{kUnit};
  std::optional<InstalledSkin> skin_;
  RecordingInputPanel panel_;
  WordListEngine engine_;
  IInputMethod* method_ = nullptr;
  KeyboardController* controller_ = nullptr;
  std::vector<std::unique_ptr<LetterKey>> letters_;
};

TEST_F(InputMethodTypingTest, EveryKeyRepaintsTheMoreButtonFromTheImageLoadedOnce) {
  Type(u"he");
  const HWND more = MoreButton::Instance()->Window();
  ASSERT_TRUE(more && IsWindowVisible(more));
  const std::vector<COLORREF> shown = MoreButtonPicture();
  ASSERT_NE(std::count(shown.begin(), shown.end(), RGB(1, 2, 3)), static_cast<std::ptrdiff_t>(shown.size()));

  // The picture is kept from the first paint: the later ones no longer need the file.
  std::filesystem::remove(std::filesystem::path(DeviceRoot()) / "Program Files/Skarlund/Resources/more.png");
  Type(u"l");
  EXPECT_TRUE(IsWindowVisible(more));
  EXPECT_EQ(MoreButtonPicture(), shown);
}

TEST_F(InputMethodTypingTest, HidingForgetsTheWordTappedInTheFieldLeft) {
  Type(u"hel");
  const CandidateItem* hello = controller_->Bar()->Item(1);
  ASSERT_EQ(hello->Text(), u"hello");
  RECT rect;
  const_cast<CandidateItem*>(hello)->GetRect(&rect);
  Tap({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  EXPECT_EQ(panel_.Take(), (Events{u"\"hello\"", kShiftEvent}));

  // The next field starts afresh: its first word gets no space before it.
  EXPECT_EQ(method_->Hiding(), S_OK);
  EXPECT_EQ(method_->Showing(), S_OK);
  Type(u"world");
  controller_->OnKey(&StaticKeys().space, 0, 0);
  EXPECT_EQ(panel_.Take(), (Events{u"\"world \"", kShiftEvent}));
}

}  // namespace
