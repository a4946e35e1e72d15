/*
 * Checks the real skin data of the source tree from loading to the files written. The fixture
 * loads the inputs afresh for each test and gives it a temporary folder. Some tests paint the skin
 * and read pixels straight from the canvases, while the shipping test goes on to write both
 * resolutions and reads the PNGs back. The contrast test needs only the palette, and the naming
 * test no painting at all.
 */
#include "tools/skingen/skin_set.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/images/png.h"

namespace {

// One row of kImages. Sizes are multiplied by the unit, so top_normal.png at 34 x 20 must ship as
// 68 x 40 under ".vga". The path is also looked up among the colour keys, so it has to equal the
// image's RelativePath().
struct Expected {
  const char* path;  // below Resources, installed name
  int width;         // units, or pixels for indics.png
  int height;
  bool keyed;
};

// What the keyboard cuts from each image: cell grids and the regions it stretches.
constexpr Expected kImages[] = {
    {"style1.png", 15 * 276, 20, true},
    {"style2.png", 8 * 276, 12, true},
    {"highlight.png", 15 * 276, 20, true},
    {"highlight2.png", 15 * 276, 20, true},
    {"sym_special.png", 40 * 30, 22, true},
    {"elements.png", 40 * 6, 24, true},
    {"topelem.png", 40 * 5, 24, true},
    {"toph.png", 40 * 5, 24, true},
    {"top_normal.png", 34, 20, false},
    {"top_highlight.png", 34, 20, false},
    {"bk_bk.png", 38, 32, false},
    {"lang.png", 42 * 12, 21, false},
    {"tl_itms.png", 42 * 22, 21, false},
    {"tl_bk.png", 48 * 2, 23, false},
    {"PageTurnArrows.png", 44, 22, true},
    {"Option_checked.png", 17, 17, true},
    {"Option_unchecked.png", 17, 17, true},
    {"more.png", 44, 30, true},
    {"modi.png", 28, 28, false},
};
// Size folders: column width and row height.
const std::map<std::string, std::pair<int, int>> kFolders{{"landscape", {64, 28}},
                                                          {"xsmall", {48, 26}},
                                                          {"small", {48, 30}},
                                                          {"normal", {48, 36}},
                                                          {"large", {48, 42}}};

class SkinSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, hence a writable string and not a literal. folder_ is set
    // before the inputs are loaded, so TearDown removes the folder even when loading fails.
    std::string pattern = (std::filesystem::temp_directory_path() / "skarlund-skin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::string error;
    inputs_ = LoadSkinInputs(SKARLUND_SOURCE_ROOT "/data/skins",
                             SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt", &error);
    ASSERT_TRUE(inputs_) << error;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The shipped file's size and its pixel (1,1), read back from the PNG written.
  void ExpectImage(const std::string& shippedPath, int width, int height, std::optional<COLORREF> key) {
    // An ASSERT in this helper leaves only the helper: the calling test goes on to its next image,
    // and the trace names the file that failed.
    SCOPED_TRACE(shippedPath);
    HBITMAP bitmap = LoadPngFile((folder_ / shippedPath).string());
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectW(AsGdiObject(bitmap), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, height);
    if (key) {
      HDC dc = CreateCompatibleDC(nullptr);
      // GetPixel reads through a device context, so the bitmap is selected into one. The previous
      // object is put back first, because a bitmap must not be selected in a context when it is
      // deleted.
      HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
      EXPECT_EQ(GetPixel(dc, 1, 1), *key);
      SelectObject(dc, previous);
      DeleteDC(dc);
    }
    DeleteObject(bitmap);
  }

  std::filesystem::path folder_;
  std::optional<SkinInputs> inputs_;
};

TEST_F(SkinSetTest, ShipsEveryImageInBothResolutionsWithItsSizeAndColourKey) {
  std::set<COLORREF> palette;
  for (const auto& [name, colour] : inputs_->palette.Colours()) palette.insert(colour);
  // Both resolutions are written into the same folder; their suffixes keep the files apart.
  for (const auto& [unit, suffix] : {std::pair{1, std::string(".qvga")}, std::pair{2, std::string(".vga")}}) {
    std::string error;
    const std::optional<std::vector<PaintedImage>> images = PaintSkin(*inputs_, unit, &error);
    ASSERT_TRUE(images) << error;
    ASSERT_TRUE(WriteSkin(*images, folder_, suffix, &error)) << error;
    // Holds keyed images only, so a path's absence means the image was painted as opaque. The
    // check against kImages below thus catches a wrong flag in either direction.
    std::map<std::string, COLORREF> keys;
    for (const PaintedImage& painted : *images) {
      if (!painted.image.keyed) continue;
      keys[painted.image.RelativePath()] = painted.key;
      EXPECT_FALSE(palette.contains(painted.key))
          << painted.image.RelativePath() << ": no colour of the skin is a key";
    }
    // Its size does not grow with the unit, which is why it stands outside kImages: 4 x 2 pixels
    // at both resolutions.
    ExpectImage("indics.png" + suffix, 4, 2, std::nullopt);
    for (const Expected& image : kImages) {
      ASSERT_EQ(keys.contains(image.path), image.keyed) << image.path;
      ExpectImage(image.path + suffix, image.width * unit, image.height * unit,
                  image.keyed ? std::optional(keys[image.path]) : std::nullopt);
    }
    for (const auto& [folder, size] : kFolders) {
      const auto [column, row] = size;
      for (const char* whole : {"btn2.png", "effect2.png", "space.png"})
        ExpectImage(folder + "/" + whole + suffix + "." + folder, column * unit, row * unit, std::nullopt);
      // These are half a column wide. For landscape that is 64 / 2 = 32 pixels at unit 1 and 64 at
      // unit 2; the columns in kFolders are even, so halving loses nothing.
      for (const char* half : {"btn1.png", "effect.png"})
        ExpectImage(folder + "/" + half + suffix + "." + folder, column / 2 * unit, row * unit, std::nullopt);
    }
  }
}

TEST_F(SkinSetTest, ALayoutThePicturesDoNotMatchIsRefused) {
  // The first layout names an image that has no painter; the second declares opaque an image that
  // kImages lists as keyed. Either must fail the whole paint with exactly this message.
  const struct {
    const char* layout;
    const char* error;
  } cases[] = {
      {"image photo.png 10 10 opaque\n", "photo.png: the generator has no picture of this image"},
      {"image more.png 44 30 opaque\n", "more.png: the layout and the picture disagree on its colour key"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Only the layout is replaced, so the palette and glyphs stay valid and the refusal can come
    // only from the image line. The fixture reloads the inputs for the next test.
    inputs_->layout = *SkinLayout::Parse(c.layout, "layout.txt", &error);
    EXPECT_FALSE(PaintSkin(*inputs_, 1, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(SkinSetTest, InstalledNamesHaveNoSuffixes) {
  const SkinImage image{"btn1.png", "large", 48, 84, 1, false};
  EXPECT_EQ(SkinFileName(image, ""), "btn1.png");
  EXPECT_EQ(SkinFileName(image, ".vga"), "btn1.png.vga.large");
  EXPECT_EQ(SkinFileName({"indics.png", "", 4, 2, 1, false}, ".qvga"), "indics.png.qvga");
}

TEST_F(SkinSetTest, GlyphCellsHoldInkOnlyWhereKeysCopyThem) {
  for (int u : {1, 2}) {
    std::string error;
    const std::optional<std::vector<PaintedImage>> images = PaintSkin(*inputs_, u, &error);
    ASSERT_TRUE(images) << error;
    for (const PaintedImage& strip : *images) {
      if (strip.image.file != "style1.png" && strip.image.file != "highlight.png") continue;
      for (const GlyphCell& glyph : inputs_->glyphs.Glyphs()) {
        // Cells lie side by side, 15 units wide, at the glyph's own index: glyph 3 at unit 2
        // starts at pixel 90.
        const int left = glyph.index * 15 * u;
        int ink = 0;
        for (int y = 0; y < 20 * u; ++y) {
          for (int x = left; x < left + 15 * u; ++x) {
            // A pixel still in the key colour is background; anything else, blended edges
            // included, counts as ink.
            if (strip.canvas->At(x, y) == strip.key) continue;
            ++ink;
            // Groups copy 12u x 18u from (u, u); on the tightest keys the face's edge is above 3u
            // and the hint's ink below 17u.
            EXPECT_TRUE(x - left >= u && x - left < 12 * u && y >= 3 * u && y < 17 * u)
                << strip.image.file << " at u " << u << ": glyph " << glyph.index << " has ink at ("
                << x - left << ", " << y << ")";
          }
        }
        EXPECT_GT(ink, 0) << "glyph " << glyph.index << " is drawn";
      }
    }
  }
}

// The ink rows of a large glyph: its first and one past its last.
std::pair<int, int> InkRows(const PaintedImage& strip, const GlyphTable& glyphs, char16_t character, int u) {
  // The character must be in the glyph table, since the lookup is dereferenced unchecked.
  const int left = *glyphs.GlyphOf(character) * 15 * u;
  // Starts inverted, so the first ink pixel sets both ends. A cell without ink returns {20 * u,
  // 0}, its top below its bottom.
  int top = 20 * u, bottom = 0;
  for (int y = 0; y < 20 * u; ++y) {
    for (int x = left; x < left + 15 * u; ++x) {
      if (strip.canvas->At(x, y) == strip.key) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  return {top, bottom};
}

TEST_F(SkinSetTest, LettersStandOnOneBaselineAtOneHeight) {
  // Capitals and small letters without ascenders or descenders, wide ones included.
  const std::u16string capitals = u"ABCDEFGHIKLMNOPRSTUVWXYZБГЖИЛМНПШЭЮЯ";
  const std::u16string smalls = u"acemnorsuvwxzвжкмншыэюя";
  for (int u : {1, 2}) {
    std::string error;
    const std::optional<std::vector<PaintedImage>> images = PaintSkin(*inputs_, u, &error);
    ASSERT_TRUE(images) << error;
    const auto strip = std::ranges::find(*images, std::string("style1.png"),
                                         [](const PaintedImage& painted) { return painted.image.file; });
    ASSERT_NE(strip, images->end());
    // Each letter is measured against a flat model of its own case, H or x, painted in the same
    // strip at the same unit.
    for (const auto& [letters, model] : {std::pair{capitals, u'H'}, std::pair{smalls, u'x'}}) {
      const std::pair<int, int> expected = InkRows(*strip, inputs_->glyphs, model, u);
      for (const char16_t letter : letters) {
        const std::pair<int, int> rows = InkRows(*strip, inputs_->glyphs, letter, u);
        // Round letters overshoot the line by a pixel.
        EXPECT_NEAR(rows.first, expected.first, 1) << "top of " << int(letter) << " at u " << u;
        EXPECT_NEAR(rows.second, expected.second, 1) << "foot of " << int(letter) << " at u " << u;
      }
    }
  }
}

// WCAG's relative luminance of a colour.
double Luminance(COLORREF colour) {
  // Undoes the sRGB curve, so that the weights below apply to linear light. They add up to 1:
  // white gives 1 and black 0.
  const auto linear = [](BYTE channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
         0.0722 * linear(GetBValue(colour));
}

TEST_F(SkinSetTest, EveryTextStandsOutFromWhatItIsDrawnOn) {
  // The colours each text colour is drawn on, by the keyboard or in the skin's pictures.
  const std::pair<const char*, std::vector<const char*>> pairs[] = {
      {"text", {"panel", "candidate", "candidate-default", "function-key"}},
      {"highlight-text", {"panel", "candidate"}},
      {"next-word", {"candidate", "candidate-default"}},
      {"demoted", {"candidate", "candidate-default"}},
      {"ink", {"panel", "key", "function-key", "function-key-current"}},
      {"ink-secondary", {"key", "function-key"}},
      {"ink-on-accent", {"accent", "button"}},
      {"picked", {"key", "function-key"}},
  };
  for (const auto& [text, backgrounds] : pairs) {
    for (const char* background : backgrounds) {
      const double a = Luminance(inputs_->palette[text]), b = Luminance(inputs_->palette[background]);
      // Taking max and min makes the order of the two colours irrelevant, and the 0.05 keeps black
      // from dividing by zero. Black on white gives 1.05 / 0.05 = 21; 4.5 is WCAG's AA minimum for
      // text of normal size.
      EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << text << " on " << background;
    }
  }
}

}  // namespace
