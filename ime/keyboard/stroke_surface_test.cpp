// Typing on the build's handwriting surface through the controller: strokes join the typed keys
// and find their characters in the surface's own image, and a 36th stroke is refused aloud.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/popups/letter_window.h"
#include "ime/keyboard/class_key_test_support.h"
#include "ime/keyboard/keyboard_controller.h"
#include "platform/paths/device_path.h"
#include "platform/services/recording_host_services.h"

namespace {

const std::filesystem::path kBuildSurfaces =
    std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files/Skarlund/Surfaces";

class StrokeSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path surfaces = std::filesystem::path(DeviceRoot()) / "Surfaces";
    std::filesystem::create_directories(surfaces);
    std::filesystem::copy_file(kBuildSurfaces / "Lorimbe.dll", surfaces / "Lorimbe.dll");
    std::filesystem::copy(kBuildSurfaces / "strokes", surfaces / "strokes",
                          std::filesystem::copy_options::recursive);
    CreateClassKey();
    manager_ = std::make_unique<SurfaceProviderManager>(u"\\Surfaces\\");
    manager_->Purge();
    ASSERT_EQ(manager_->Count(), 1);
    controller_ = std::make_unique<KeyboardController>(*manager_);
    controller_->Init({device_.Window(), nullptr, nullptr});
  }
  void TearDown() override {
    controller_->Shutdown();
    // The letter window lives on with the process; the strokes it shows are this test's.
    LetterWindow::Instance()->Hide();
  }

  // Strokes 1..5: horizontal, vertical, left-falling, dot, turning.
  void Stroke(int stroke) {
    controller_->OnKey(&StaticKeys().strokes[static_cast<std::size_t>(stroke - 1)], 0, 1);
  }
  std::u16string FirstCandidate() {
    const std::vector<Candidate>* list = controller_->Composition().currentCandidates;
    return list && !list->empty() ? std::u16string(list->front().word.View()) : u"";
  }

  KeyboardTestDevice device_{1};
  RecordingHostServices host_;
  std::unique_ptr<SurfaceProviderManager> manager_;
  std::unique_ptr<KeyboardController> controller_;
};

TEST_F(StrokeSurfaceTest, StrokesFindTheirCharacterAndTheThirtySixthIsRefused) {
  ASSERT_TRUE(controller_->IsStrokeSurface());
  for (const int stroke : {3, 2, 5, 2, 5}) Stroke(stroke);
  EXPECT_EQ(FirstCandidate(), u"他");
  for (int i = 5; i < 36; ++i) Stroke(1);
  EXPECT_EQ(controller_->Composition().typedKeys.size(), 35u);
  EXPECT_EQ(host_.Beeps(), std::vector<UINT>{0x30});
}

}  // namespace
