// The language switches over real surfaces: the engine DLL of the build and surface folders made
// with the surface compiler, as the controller's provider manager loads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/surface/surface_fixture.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/keys/letter_key.h"
#include "ime/keyboard/build_surfaces_test_support.h"
#include "ime/keyboard/class_key_test_support.h"
#include "ime/keyboard/keyboard_controller.h"
#include "platform/paths/device_path.h"
#include "platform/registry/registry.h"

namespace {

// Surfaces "English", "简体中文 (拼音)" and "Deutsch", in this order, with the option sound on.
class SurfaceSwitchingTest : public BuildSurfacesTest {
 protected:
  // The folders and both settings are in place before StartController, which is told how many
  // surfaces to expect: three here, five in FiveSurfacesTest.
  void SetUp() override {
    CopyBuildSurface("english", "a");
    AddSurface("b", "简体中文 (拼音)");
    AddSurface("c", "Deutsch");
    char folder = 'd';
    // The extra surfaces follow in list order, so the first gets folder "d" and index 3, the next
    // "e" and index 4.
    for (const std::string& name : MoreSurfaces()) AddSurface(std::string(1, folder++), name);
    KeyboardTestDevice::Config().Settings.LastNonEnglishSurface = -1;
    KeyboardTestDevice::Config().Settings.SoundEffects = 1;
    StartController(3 + static_cast<int>(MoreSurfaces().size()));
  }
  // Surfaces after the three, in folders "d", "e"...
  virtual std::vector<std::string> MoreSurfaces() const { return {}; }

  static void AddSurface(const std::string& folder, const std::string& name) {
    const std::filesystem::path path = SurfacesFolder() / folder;
    std::filesystem::create_directories(path);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the controller starts.
    std::ofstream(path / "surface.data", std::ios::binary)
        << AsString(CompileSurface("name " + name + "\nengine 3\n"));
  }
  int LastOther() const { return KeyboardTestDevice::Config().Settings.LastNonEnglishSurface; }
  std::size_t Sounds() const { return host_.Sounds().size(); }
};

TEST_F(SurfaceSwitchingTest, TheEnglishToggleReturnsToTheLastOtherSurface) {
  ASSERT_EQ(controller_->CurrentSurfaceIndex(), 0);
  // On English with no other surface left yet: nothing, and no sound.
  controller_->ToggleEnglish();
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 0);
  EXPECT_EQ(Sounds(), 0u);

  controller_->SelectSurface(1);
  EXPECT_EQ(controller_->ChineseMode(), 3);
  controller_->ToggleEnglish();
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 0);
  EXPECT_EQ(LastOther(), 1);
  // Reads the stored value, not the one in memory. The fallback of -2 differs from both -1 and 1,
  // so a missing entry can't pass.
  EXPECT_EQ(ReadSettingDwordOr(57, -2), 1);
  controller_->ToggleEnglish();
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 1);

  controller_->SelectSurface(2);
  controller_->ToggleEnglish();
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 0);
  EXPECT_EQ(LastOther(), 2);
  // Three toggles changed the surface; the first one, on English with nothing remembered, didn't
  // count.
  EXPECT_GE(Sounds(), 3u);
}

TEST_F(SurfaceSwitchingTest, IndicesOutsideTheListAndAForgottenSurfaceSelectNothing) {
  controller_->SelectSurface(1);
  // One index below the range, the first past its end and one beyond that.
  for (int index : {-1, 3, 4}) {
    controller_->SelectSurface(index);
    EXPECT_EQ(controller_->CurrentSurfaceIndex(), 1) << index;
  }
  controller_->SelectSurface(0);
  // Set after the switch to English, since that switch itself stores 1. No provider has index 7,
  // so the toggle stops before selecting.
  KeyboardTestDevice::Config().Settings.LastNonEnglishSurface = 7;
  const std::size_t before = Sounds();
  controller_->ToggleEnglish();
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 0);
  EXPECT_EQ(Sounds(), before);
}

TEST_F(SurfaceSwitchingTest, TheChineseCycleFindsTheOnlyChineseSurface) {
  controller_->SelectSurface(2);
  EXPECT_EQ(controller_->ChineseMode(), 0);
  controller_->CycleChineseMode(0);
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 1);
  EXPECT_FALSE(controller_->IsStrokeSurface());
  // Starts at 5 so that the 0 expected below proves the method writes its output even when it
  // returns false.
  int maxKeys = 5;
  EXPECT_FALSE(controller_->IsWubiSurface(&maxKeys));
  EXPECT_EQ(maxKeys, 0);
}

// The first call opens the list popup over the surfaces. The second closes it and toggles as well,
// from 1 to English at 0, with the surface host still the top panel.
TEST_F(SurfaceSwitchingTest, TheKeyboardKeyOpensTheLanguageMenuAndAgainTogglesAsItClosesIt) {
  controller_->SelectSurface(1);
  controller_->ShowPanel(PanelKind::kSurfaceHost);
  int kind = -1;
  ASSERT_TRUE(controller_->ListPopupKind(&kind));
  EXPECT_EQ(kind, 1);
  controller_->ShowPanel(PanelKind::kSurfaceHost);
  EXPECT_FALSE(controller_->ListPopupKind(&kind));
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 0);
  EXPECT_EQ(controller_->TopPanelKind(), PanelKind::kSurfaceHost);
}

TEST_F(SurfaceSwitchingTest, OnThePhonePadEveryKeyRedrawsItsEnterKey) {
  KeyboardTestDevice::Config().Settings.PhonePad = 1;
  controller_->ReselectKeySets();
  RECT enter;
  GridCellRect(&enter, 4);
  // The rectangle of cell 4 is moved down by one row height to get the one the test waits for.
  OffsetRect(&enter, 0, KeyboardTestDevice::Config().RowHeight());
  LetterKey comma(u',', u",", KeyFlags{.isCharacter = true, .endsWord = true, .addsSpace = true});
  // Drops the paints made so far, so that those examined below come from the key press.
  device_.TakePaints();
  controller_->OnKey(&comma, 0, 0);
  const std::vector<RECT> paints = device_.TakePaints();
  // Other areas may be repainted too; one paint with exactly this rectangle is enough.
  EXPECT_TRUE(std::ranges::any_of(paints, [&](const RECT& paint) { return EqualRect(&paint, &enter); }));
}

// A fifth surface has no view: the keyboard shows four.
class FiveSurfacesTest : public SurfaceSwitchingTest {
 protected:
  std::vector<std::string> MoreSurfaces() const override { return {"Dutch", "简体中文 (五笔)"}; }
};

// The Wubi surface is fifth, at index 4, and falls off the list of four names. Cycling from mode 3
// therefore comes back to index 1, and asking for index 4 directly doesn't move the keyboard
// either.
TEST_F(FiveSurfacesTest, TheChineseCycleNeverReachesASurfaceWithoutAView) {
  controller_->SelectSurface(1);
  controller_->CycleChineseMode(3);
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 1);
  controller_->SelectSurface(4);
  EXPECT_EQ(controller_->CurrentSurfaceIndex(), 1);
}

}  // namespace
