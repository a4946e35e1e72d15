// Paints every toolbar button in every state it draws differently, with the skin the build
// generated: each asks its icon strips for a cell, and every cell asked for must hold a picture.
// A program of its own: the process's skin cache binds to the first skarlund.dll it finds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "ime/core/config/config_store.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/skin/installed_skin.h"
#include "ime/panels/toolbar/toolbar_button.h"
#include "platform/graphics/test_canvas.h"

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

using namespace toolbar;

// The device tree holds the skin of a VGA device, whose unit is 2.
constexpr int kVgaUnit = 2;

class ToolbarRenderTest : public ::testing::Test {
 protected:
  ToolbarRenderTest() { ON_CALL(host_, Window()).WillByDefault(Return(device_.Window())); }

  // The colours of the middle of the button's icon, where every icon draws something on its
  // button and a missing cell leaves the plain background.
  std::set<COLORREF> IconMiddleColours(int id) {
    ToolbarButton button(&host_, id, 0);
    button.Layout(0, 0, 0);
    RECT rect;
    button.GetRect(&rect);
    TestCanvas canvas(rect.right, rect.bottom);
    button.Paint(device_.Window(), canvas.dc(), &rect);
    const int centreX = (rect.left + rect.right) / 2;
    const int centreY = (rect.top + rect.bottom) / 2;
    std::set<COLORREF> colours;
    for (int y = centreY - 5 * kVgaUnit; y < centreY + 5 * kVgaUnit; ++y) {
      for (int x = centreX - 14 * kVgaUnit; x < centreX + 14 * kVgaUnit; ++x) colours.insert(canvas.At(x, y));
    }
    return colours;
  }

  KeyboardTestDevice device_{kVgaUnit};
  NiceMock<MockKeyboardHost> host_;
  InstalledSkin skin_{TEST_MODULE_PATH};
};

TEST_F(ToolbarRenderTest, EveryIconCellTheButtonsAskForHoldsAPicture) {
  struct State {
    std::string name;
    int id;
    std::function<void(NiceMock<MockKeyboardHost>&)> set;
  };
  const auto none = [](NiceMock<MockKeyboardHost>&) {};
  std::vector<State> states;
  for (const int id : {kEnter, kNextPage, kPreviousPage, kPanelMark, kBack, kUndo, kSelectAll, kClear, kRedo,
                       kHours, kMins, kAm, kPm, kSymbolPad})
    states.push_back({"button " + std::to_string(id), id, none});
  for (const bool capsLock : {false, true}) {
    states.push_back({"caps lock " + std::to_string(capsLock), kShift, [capsLock](auto& host) {
                        ON_CALL(host, IsCapsLock()).WillByDefault(Return(capsLock));
                      }});
  }
  for (const int prediction : {0, 1}) {
    states.push_back({"prediction " + std::to_string(prediction), kPrediction, [prediction](auto&) {
                        KeyboardTestDevice::Config().Settings.PredictiveInput = prediction;
                      }});
  }
  for (const int pinned : {0, 1}) {
    states.push_back(
        {"pinned " + std::to_string(pinned), kPin, [pinned](auto& host) {
           ON_CALL(host, PageText(14)).WillByDefault(Return(std::u16string(pinned ? u"1" : u"0")));
         }});
  }
  // The language numbers of the surfaces, English 0 to Swedish 8.
  for (int language = 0; language <= 8; ++language) {
    states.push_back({"language " + std::to_string(language), kLanguage, [language](auto& host) {
                        ON_CALL(host, CurrentLanguageId(_)).WillByDefault([language](int* out) {
                          *out = language;
                          return true;
                        });
                      }});
  }
  // Wubi, strokes and pinyin.
  for (int mode = 1; mode <= 3; ++mode) {
    states.push_back({"Chinese mode " + std::to_string(mode), kChineseMode,
                      [mode](auto& host) { ON_CALL(host, ChineseMode()).WillByDefault(Return(mode)); }});
  }
  for (const State& state : states) {
    state.set(host_);
    EXPECT_GT(IconMiddleColours(state.id).size(), 1u) << state.name;
  }
}

}  // namespace
