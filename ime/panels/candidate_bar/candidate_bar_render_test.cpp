// Paints the candidate bar and the list pop-up with the installed skin, checks the colours that
// matter and, when SKARLUND_RENDER_DIR names a folder, saves the picture there to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ime/core/skin/installed_skin.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/candidate_bar/backspace_key.h"
#include "ime/panels/candidate_bar/candidate_test_support.h"
#include "ime/panels/function_keys/function_key.h"
#include "ime/panels/list_popup/list_popup.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/test_canvas.h"
#include "platform/images/png.h"

namespace {

class CandidateBarRenderTest : public CandidateBarTest {
 protected:
  static constexpr int kUnit = 2;  // the installed skin is the VGA one

  CandidateBarRenderTest() : CandidateBarTest(kUnit) {}

  void SetUp() override { skin_.emplace(TEST_MODULE_PATH); }
  void TearDown() override { skin_.reset(); }

  std::optional<InstalledSkin> skin_;
};

TEST_F(CandidateBarRenderTest, PaintsTheBarItsItemsAndTheMenus) {
  ASSERT_EQ(KeyboardTestDevice::Config().Unit(), kUnit);
  WordEngine engine;
  engine.hasVariants = true;
  engine_ = &engine;
  const ConfigStore& config = KeyboardTestDevice::Config();
  const int width = config.ScreenWidth();
  const int row = config.RowHeight();
  const int height = 4 * row;

  // Each scene is painted in keyboard coordinates, then copied below the previous one.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, 3 * height);
  HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
  HDC scene = CreateCompatibleDC(nullptr);
  HBITMAP sceneBitmap = CreateCompatibleBitmap(scene, width, height);
  HGDIOBJ previousScene = SelectObject(scene, AsGdiObject(sceneBitmap));
  const RECT clip{0, 0, width, height};
  const auto paintAt = [&](std::initializer_list<UiElement*> elements, int top) {
    FillRect(scene, &clip, SkinCache::Instance()->BackgroundBrush1());
    for (UiElement* element : elements) element->Paint(device_.Window(), scene, &clip);
    BitBlt(dc, 0, top, width, height, scene, 0, 0, SRCCOPY);
  };

  // The bar at rest: the function keys and the backspace control.
  paintAt({bar_.get()}, 0);
  // The bar with candidates over a word menu.
  Show(Words({u"word", u"world", u"work", u"wore"}), u"wor");
  ASSERT_TRUE(bar_->Item(1)->IsDefault());
  RECT typedItem;
  RECT defaultItem;
  const_cast<CandidateItem*>(bar_->Item(0))->GetRect(&typedItem);
  const_cast<CandidateItem*>(bar_->Item(1))->GetRect(&defaultItem);
  ListPopup popup(&host_);
  popup.ShowMenu({ListItem(u"word", u"Mark as HIGH priority word", 1, 0, ListItemKind::kWordMenu),
                  ListItem(u"word", u"Mark as LOW priority word", 2, 0, ListItemKind::kWordMenu),
                  ListItem(u"word", u"***secret", 3, 1, ListItemKind::kWordMenu)},
                 nullptr, 1, 0, 0);
  paintAt({bar_.get(), &popup}, height);
  // The candidate list, second page of two.
  std::vector<ListItem> candidates;
  for (const char16_t* word : {u"a", u"about", u"after", u"again", u"all", u"also", u"always", u"and", u"any",
                               u"are", u"around", u"as"}) {
    candidates.emplace_back(word, word, static_cast<int>(candidates.size()), 0, ListItemKind::kCandidateList);
  }
  popup.Show(candidates, nullptr, 1, 0);
  popup.OnPageCommand(0, pagecommand::kNextPage);
  bar_->ClearCandidates();
  paintAt({bar_.get(), &popup}, 2 * height);

  // The default candidate (the first after the typed word) shows the inner highlight colour.
  EXPECT_EQ(GetPixel(dc, defaultItem.left + 3 * kUnit, height + 3 * kUnit),
            SkinCache::Instance()->CandidateColourB());
  EXPECT_EQ(GetPixel(dc, typedItem.left + 3 * kUnit, height + 3 * kUnit),
            SkinCache::Instance()->CandidateColourA());

  if (const char* folder = std::getenv("SKARLUND_RENDER_DIR")) {
    EXPECT_TRUE(SaveBitmapAsPng(bitmap, (std::filesystem::path(folder) / "candidate_bar.png").string()));
  }
  SelectObject(scene, previousScene);
  DeleteObject(sceneBitmap);
  DeleteDC(scene);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(CandidateBarRenderTest, BesideAShortRowNoFunctionKeyIsDrawn) {
  const ConfigStore& config = KeyboardTestDevice::Config();
  TestCanvas canvas(config.ScreenWidth(), config.RowHeight(), SkinCache::Instance()->BackgroundColour());
  const RECT clip{0, 0, config.ScreenWidth(), config.RowHeight()};
  RECT options;
  bar_->FunctionKeyOf(4)->GetRect(&options);
  RECT backspace;
  bar_->Backspace()->GetRect(&backspace);
  options.right = std::min(options.right, backspace.left);  // the backspace control overlaps it
  const auto optionsKeyDrawn = [&] {
    canvas.Fill(SkinCache::Instance()->BackgroundColour());
    bar_->Paint(device_.Window(), canvas.dc(), &clip);
    for (int y = options.top; y < options.bottom; ++y) {
      for (int x = options.left; x < options.right; ++x) {
        if (canvas.At(x, y) != SkinCache::Instance()->BackgroundColour()) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(optionsKeyDrawn());
  // The next-word candidates of a commit: one word.
  bar_->SetCandidates({}, u"my", 2, u"", 0, 1, 1, 0, 0, 0);
  ASSERT_EQ(bar_->ItemCount(), 1u);
  EXPECT_FALSE(optionsKeyDrawn());
}

}  // namespace
