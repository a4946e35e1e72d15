// Paints the number pad, the editing pad in both modes and the five symbol pages with the skin
// the build generated, into memory bitmaps saved as PNG (into SKARLUND_RENDER_DIR when it is set,
// to look at them), and checks that every key shows more than its face. A program of its own: the
// process's skin cache binds to the first skarlund.dll it finds.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ime/core/skin/installed_skin.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/pads/edit_pad.h"
#include "ime/panels/pads/number_pad.h"
#include "ime/panels/pads/pad_test_support.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/symbol_pad/symbol_pad.h"
#include "platform/images/png.h"
#include "platform/paths/device_path.h"

namespace {

// The device tree holds the skin of a VGA device, whose unit is 2.
constexpr int kVgaUnit = 2;

class PadsRenderTest : public PadTest {
 protected:
  PadsRenderTest() : PadTest(kVgaUnit) {}

  void SetUp() override { skin_.emplace(TEST_MODULE_PATH); }
  void TearDown() override {
    for (HBITMAP bitmap : bitmaps_) DeleteObject(AsGdiObject(bitmap));
    skin_.reset();
  }

  // The candidate bar's row and the key rows painted into a bitmap, saved under `name`.
  HBITMAP Render(UiElement& panel, const std::string& name) {
    const ConfigStore& config = KeyboardTestDevice::Config();
    const int width = 5 * config.ColumnWidth();
    const int height = 4 * config.RowHeight();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, SkinCache::Instance()->BackgroundBrush1());
    panel.Paint(device_.Window(), dc, &all);
    SelectObject(dc, previous);
    DeleteDC(dc);
    const char* folder = std::getenv("SKARLUND_RENDER_DIR");
    const std::filesystem::path path =
        std::filesystem::path(folder != nullptr ? folder : DeviceRoot()) / (name + ".png");
    EXPECT_TRUE(SaveBitmapAsPng(bitmap, path.string()));
    bitmaps_.push_back(bitmap);
    return bitmap;
  }

  // How many colours the rectangle of an element shows in `bitmap`.
  static std::size_t ColoursIn(HBITMAP bitmap, UiElement& element) {
    RECT rect;
    element.GetRect(&rect);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
    std::set<COLORREF> colours;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) colours.insert(GetPixel(dc, x, y));
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    return colours.size();
  }
  // Every key of the panel but its space control shows a glyph over its face.
  void ExpectGlyphs(HBITMAP bitmap, const Panel& panel) {
    for (UiElement* key : panel.Children()) {
      SCOPED_TRACE(key->Position());
      if (!IsSpaceControl(key)) {
        EXPECT_GT(ColoursIn(bitmap, *key), kFaceColours);
      }
    }
  }
  // The generated key face alone shows fewer colours than this.
  static constexpr std::size_t kFaceColours = 32;

  std::optional<InstalledSkin> skin_;
  std::vector<HBITMAP> bitmaps_;
};

TEST_F(PadsRenderTest, TheNumberPadShowsBothSymbolsOfItsKeys) {
  NumberPad pad(&host_);
  ExpectGlyphs(Render(pad, "number-pad"), pad);
}

TEST_F(PadsRenderTest, TheEditingPadBlanksItsCommandKeysInSelectMode) {
  EditPad pad(&host_);
  ExpectGlyphs(Render(pad, "edit-pad"), pad);
  Tap(pad, 7);
  HBITMAP selecting = Render(pad, "edit-pad-selecting");
  for (UiElement* key : pad.Children()) {
    SCOPED_TRACE(key->Position());
    const bool blank = std::set<int>{0, 1, 3, 4, 5, 9, 11, 13, 14}.contains(key->Position());
    if (blank) {
      EXPECT_LE(ColoursIn(selecting, *key), kFaceColours) << "only the face";
    } else if (!IsSpaceControl(key)) {
      EXPECT_GT(ColoursIn(selecting, *key), kFaceColours);
    }
  }
}

TEST_F(PadsRenderTest, AHeldKeyIsDrawnPushedIn) {
  NumberPad pad(&host_);
  Down(pad, CentreOfCell(7));
  HBITMAP bitmap = Render(pad, "number-pad-held-5");
  Up(pad, CentreOfCell(7));
  // The held key's margins show the pad's colour, not its face.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
  RECT rect;
  pad.Children()[7]->GetRect(&rect);
  const COLORREF panel = SkinCache::Instance()->BackgroundColour();
  const int u = kVgaUnit;
  const int middleX = (rect.left + rect.right) / 2;
  const int middleY = (rect.top + rect.bottom) / 2;
  EXPECT_EQ(GetPixel(dc, rect.left + 6 * u - 1, middleY), panel);
  EXPECT_NE(GetPixel(dc, rect.left + 10 * u, middleY), panel);
  EXPECT_EQ(GetPixel(dc, middleX, rect.top + 4 * u - 1), panel);
  EXPECT_NE(GetPixel(dc, middleX, rect.top + 8 * u), panel);
  SelectObject(dc, previous);
  DeleteDC(dc);
}

TEST_F(PadsRenderTest, EverySymbolPageShowsItsKeys) {
  SymbolPad pad(&host_);
  for (int page = 0; page < SymbolPad::kPageCount; ++page) {
    SCOPED_TRACE(page);
    pad.ShowPage(page, false, false);
    ExpectGlyphs(Render(pad, "symbol-page-" + std::to_string(page + 1)), pad);
  }
}

}  // namespace
