// Typing on the build's handwriting surface through the controller: strokes join the typed keys
// and find their characters in the surface's own image, and a 36th stroke is refused aloud.

#include "ime/core/keys/static_keys.h"
#include "ime/core/popups/letter_window.h"
#include "ime/keyboard/build_surfaces_test_support.h"

namespace {

class StrokeSurfaceTest : public BuildSurfacesTest {
 protected:
  void SetUp() override {
    CopyBuildSurface("strokes", "strokes");
    StartController(1);
  }
  void TearDown() override {
    BuildSurfacesTest::TearDown();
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
