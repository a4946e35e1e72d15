// Paints the English surface's three key sets with the skin the build generated, into memory
// bitmaps saved as PNG (into SKARLUND_RENDER_DIR when it is set, to look at them), and checks that
// the keys show their glyphs. A program of its own: the process's skin cache binds to the first
// skarlund.dll it finds.

#include <cstdlib>
#include <filesystem>
#include <list>
#include <optional>
#include <set>

#include "ime/core/skin/installed_skin.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_test_support.h"
#include "ime/panels/surface/surface_view.h"
#include "platform/images/png.h"
#include "platform/paths/device_path.h"

namespace {

// The device tree holds the skin of a VGA device, whose unit is 2.
constexpr int kVgaUnit = 2;

class SurfaceRenderTest : public SurfaceTest {
 protected:
  SurfaceRenderTest() : SurfaceTest(kVgaUnit) {}

  void SetUp() override {
    skin_.emplace(TEST_MODULE_PATH);
    providers_.emplace_back(english_, &engine_);
    list_.providers = {&providers_.back()};
    surfaces_ = std::make_unique<SurfaceHost>(&host_, list_);
  }
  void TearDown() override {
    surfaces_.reset();
    skin_.reset();
  }

  // The key rows painted into a bitmap of the keyboard's width, saved under `name`.
  HBITMAP Render(const std::string& name) {
    const ConfigStore& config = KeyboardTestDevice::Config();
    const int width = 5 * config.ColumnWidth();
    const int height = 4 * config.RowHeight();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, SkinCache::Instance()->BackgroundBrush1());
    surfaces_->Paint(device_.Window(), dc, &all);
    pressEffect_.Paint(device_.Window(), dc, &all);
    SelectObject(dc, previous);
    DeleteDC(dc);
    const char* folder = std::getenv("SKARLUND_RENDER_DIR");
    const std::filesystem::path path =
        std::filesystem::path(folder != nullptr ? folder : DeviceRoot()) / (name + ".png");
    EXPECT_TRUE(SaveBitmapAsPng(bitmap, path.string()));
    bitmaps_.push_back(bitmap);
    return bitmap;
  }
  ~SurfaceRenderTest() override {
    for (HBITMAP bitmap : bitmaps_) DeleteObject(AsGdiObject(bitmap));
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

  std::optional<InstalledSkin> skin_;
  std::list<TestSurfaceProvider> providers_;
  TestProviderList list_;
  std::unique_ptr<SurfaceHost> surfaces_;
  std::vector<HBITMAP> bitmaps_;
};

TEST_F(SurfaceRenderTest, EveryLayoutShowsTheGlyphsOfItsKeys) {
  struct Layout {
    int fullQwerty, phonePad;
    const char* name;
  };
  for (const Layout& layout :
       {Layout{1, 0, "full-qwerty"}, Layout{0, 0, "vexa"}, Layout{0, 1, "phone-pad"}}) {
    SCOPED_TRACE(layout.name);
    Settings().FullQwerty = layout.fullQwerty;
    Settings().PhonePad = layout.phonePad;
    surfaces_->CurrentView()->SelectKeySet();
    HBITMAP bitmap = Render(layout.name);
    // A key shows its background and glyphs in more than a couple of colours.
    for (UiElement* key : surfaces_->CurrentView()->Children()) EXPECT_GT(ColoursIn(bitmap, *key), 2u);
  }
}

TEST_F(SurfaceRenderTest, AHeldKeyLooksPushedInAndShowsItsFaceAboveIt) {
  SurfaceView& view = *surfaces_->CurrentView();
  UiElement& e = *view.Children()[2];
  const POINT centre = CentreOf(e);
  view.OnPointerDown(device_.Window(), centre.x, centre.y);
  ASSERT_EQ(pressEffect_.Source(), &view);
  HBITMAP bitmap = Render("held-e");
  EXPECT_GT(ColoursIn(bitmap, pressEffect_), 2u);
  view.OnPointerUp(device_.Window(), centre.x, centre.y);
}

}  // namespace
