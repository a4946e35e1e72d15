/*
 * Checks that the skin cache loads the right images, colours, fonts and cell rectangles for the
 * screen and settings, and that its drawing buffers grow as needed. The first fixture writes small
 * one-colour images into a test device, so a pixel read back from a context tells which file it
 * came from. Repeated handles show that something was kept rather than loaded again. Label drawing
 * is judged by comparing pixels with candidate texts, and the last fixture runs the same cache on
 * the generated skin. Most tests make their own config store and cache, after any images they need
 * are written.
 */
#include "ime/core/skin/skin_cache.h"

#include <gtest/gtest.h>

#include <array>

#include "ime/core/skin/skin_test_support.h"
#include "platform/graphics/test_canvas.h"
#include "platform/graphics/text.h"
#include "platform/screen/screen.h"

namespace {

// The position is the size index: 0 is landscape, and 1 to 4 are the portrait sizes -2 to 1, so a
// keyboard size of 0 gives index 3, "normal".
constexpr const char* kFolders[] = {"landscape", "xsmall", "small", "normal", "large"};
// Only red differs, 10 for landscape up to 14 for large, so one pixel is enough to name the
// folder.
COLORREF FolderColour(int index) { return RGB(static_cast<BYTE>(10 + index), 20, 30); }

// RECT has no equality operator; an array can be compared and printed by EXPECT_EQ.
std::array<LONG, 4> Box(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Row by row from the top left, so two canvases of the same size match only if they agree at every
// pixel.
std::vector<COLORREF> Pixels(const TestCanvas& canvas, int width, int height) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(canvas.At(x, y));
  }
  return pixels;
}

class SkinCacheTest : public SkinDeviceTest {
 protected:
  // Every size folder's images, each of a colour that tells its folder.
  void WriteSizeFolders() {
    for (int index = 0; index < 5; ++index) {
      // All five names are written in each folder, so whichever of them a size image uses, its
      // colour gives the folder away.
      for (const char* file : {"btn1.png", "btn2.png", "effect.png", "effect2.png", "space.png"})
        WriteImage(std::string("Resources/") + kFolders[index] + "/" + file, 4, 4, FolderColour(index));
    }
  }
  // A null context gives CLR_INVALID, which equals no folder colour, so an image that failed to
  // load cannot pass a colour check.
  static COLORREF Colour(HDC image) { return image ? GetPixel(image, 0, 0) : CLR_INVALID; }
};

TEST_F(SkinCacheTest, PicksTheSizeFolderByOrientationAndKeyboardSize) {
  WriteSizeFolders();
  const struct {
    int rotation;
    int keyboardSize;
    int index;
  } cases[] = {
      {0, -2, 1}, {0, -1, 2}, {0, 0, 3}, {0, 1, 4}, {90, 1, 0},  // landscape whatever the size
      {0, 7, 4},  // a stored size out of range takes the nearest one
      {0, -9, 1},
  };
  // The screen is set before the cache is made, and each case has a new cache, so images loaded
  // for one case cannot satisfy the next.
  for (const auto& c : cases) {
    ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, c.rotation);
    ConfigStore config;
    config.Settings.KeyboardSize = c.keyboardSize;
    SkinCache skin(config);
    skin.Load();
    EXPECT_EQ(skin.CurrentSizeIndex(), c.index) << c.rotation << " " << c.keyboardSize;
    EXPECT_EQ(Colour(skin.KeyFaceBitmap()), FolderColour(c.index));
    EXPECT_EQ(Colour(skin.KeyboardBitmap()), FolderColour(c.index));
    // The index and the images are checked separately: a correct index with images from another
    // folder would still fail.
    EXPECT_EQ(Colour(skin.SizeImageDC(SizeImage::kHalfKey, c.index)), FolderColour(c.index));
  }
}

TEST_F(SkinCacheTest, SizesSeenOnceStayLoadedAcrossARotation) {
  WriteSizeFolders();
  ConfigStore config;
  config.Settings.KeyboardSize = 1;
  SkinCache skin(config);
  skin.Load();
  // Load ran in portrait with size 1, so only index 4 was asked for and index 0 is still empty.
  EXPECT_EQ(skin.SizeImageDC(SizeImage::kSpaceControl, 0), nullptr) << "landscape not loaded in portrait";
  // The handle is held across the rotation; getting the same one back later shows that index 4 was
  // neither dropped nor replaced.
  HDC large = skin.SizeImageDC(SizeImage::kWholeKey, 4);
  ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 90);
  // Rotating the screen is followed by an explicit call here, which loads index 0 beside the
  // images already held.
  skin.LoadSizeImages();
  EXPECT_EQ(Colour(skin.KeyFaceBitmap()), FolderColour(0));
  EXPECT_EQ(skin.SizeImageDC(SizeImage::kWholeKey, 4), large) << "kept, not reloaded";
}

TEST_F(SkinCacheTest, ColoursComeFromIndicsOrFallBackWhenItCannotServe) {
  ConfigStore config;
  {
    // No indics.png exists yet, so both colours must come from the fallbacks, and they must differ
    // for text to be seen.
    SkinCache noImage(config);
    noImage.Load();
    EXPECT_NE(noImage.BackgroundColour(), CLR_INVALID);
    EXPECT_NE(noImage.BackgroundColour(), noImage.TextColour()) << "fallbacks stay readable";
  }
  // One column short of the smallest size accepted. Its colour would show up in BackgroundColour
  // if the image were read anyway.
  WriteImage("Resources/indics.png", 3, 2, RGB(1, 2, 3));
  {
    SkinCache tooSmall(config);
    tooSmall.Load();
    EXPECT_NE(tooSmall.BackgroundColour(), RGB(1, 2, 3)) << "an image under 4 x 2 is not read";
  }
  // 4 x 2 is exactly the limit. A new cache is made after the file is replaced, so nothing from
  // the earlier ones is carried over.
  WriteImage("Resources/indics.png", 4, 2, RGB(1, 2, 3));
  SkinCache skin(config);
  skin.Load();
  EXPECT_EQ(skin.BackgroundColour(), RGB(1, 2, 3));
  EXPECT_EQ(skin.CandidateColourB(), RGB(1, 2, 3));
  TestCanvas canvas(2, 2, RGB(9, 9, 9));
  const RECT all{0, 0, 2, 2};
  // The brush is checked by what it paints: the canvas starts as 9, 9, 9, so the image's colour at
  // 1, 1 can only come from the fill.
  FillRect(canvas.dc(), &all, skin.ButtonBrush());
  EXPECT_EQ(canvas.At(1, 1), RGB(1, 2, 3));
}

TEST_F(SkinCacheTest, MissingImagesDrawNothing) {
  ConfigStore config;
  SkinCache skin(config);
  skin.Load();
  TestCanvas canvas(4, 4, RGB(9, 9, 9));
  // No image was written, so each of these stands for a file that is not there. Callers may blit
  // from the result without a check: the call fails and the canvas keeps its colour.
  for (HDC image : {skin.GlyphStrip(), skin.Elements(), skin.KeyFaceBitmap(), skin.SymbolIcons(),
                    skin.LoadImageDC(u"Resources\\more.png"), skin.CompletionMark()}) {
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 4, 4, image, 0, 0, SRCCOPY));
    EXPECT_FALSE(TransparentImage(canvas.dc(), 0, 0, 4, 4, image, 0, 0, 4, 4, GetPixel(image, 1, 1)));
  }
  EXPECT_EQ(canvas.At(0, 0), RGB(9, 9, 9));
}

TEST_F(SkinCacheTest, StripsAreLoadedOnceAndSharedImagesOncePerPath) {
  WriteImage("Resources/sym_special.png", 80, 44, RGB(5, 5, 5));
  WriteImage("Resources/highlight.png", 30, 40, RGB(6, 6, 6));
  ConfigStore config;
  SkinCache skin(config);
  // Load is not called in this test, so the strip has to be loaded by the first request, and the
  // second must return the same context.
  EXPECT_EQ(skin.SymbolIcons(), skin.SymbolIcons());
  EXPECT_EQ(Colour(skin.SymbolIcons()), RGB(5, 5, 5));
  EXPECT_EQ(skin.SharedImageDC(u"Resources\\highlight.png"), skin.SharedImageDC(u"Resources\\highlight.png"));
  // LoadImageDC makes a context of its own even for a path that SharedImageDC already holds.
  EXPECT_NE(skin.LoadImageDC(u"Resources\\highlight.png"), skin.SharedImageDC(u"Resources\\highlight.png"));
}

TEST_F(SkinCacheTest, CellRectanglesScaleWithTheUnit) {
  ConfigStore config;  // VGA: u = 2
  SkinCache skin(config);
  // Button and glyph cells accept an index with or without 0xF000 added: 0xF002 and 2 name the
  // same cell.
  EXPECT_EQ(Box(skin.ButtonCellRect(0xF002)), Box(skin.ButtonCellRect(2)));
  // At u = 2 a button cell is 40 x 22 units, 80 x 44 pixels, so cell 2 starts at 2 x 80 = 160. The
  // glyph cells below are 15 x 20 units, the small ones 8 x 12 and the icons 40 x 24.
  EXPECT_EQ(Box(skin.ButtonCellRect(2)), (std::array<LONG, 4>{160, 0, 240, 44}));
  EXPECT_EQ(Box(skin.GlyphCellRect(0xF001)), (std::array<LONG, 4>{30, 0, 60, 40}));
  EXPECT_EQ(Box(skin.SmallGlyphCellRect(3)), (std::array<LONG, 4>{48, 0, 64, 24}));
  EXPECT_EQ(Box(skin.IconCellRect(1)), (std::array<LONG, 4>{80, 0, 160, 48}));
  EXPECT_EQ(skin.IconCellRect(0xF000).left, 0xF000 * 80) << "icon cells take the index as it is";
}

TEST_F(SkinCacheTest, PaintBufferFollowsTheToolbarAndGrowsWhenTheKeyboardOutgrowsIt) {
  ConfigureScreen(240, 320, 0);
  ConfigStore config;  // QVGA: u = 1
  SkinCache skin(config);
  HDC buffer = skin.PaintBuffer(nullptr);
  ASSERT_NE(buffer, nullptr);
  // The buffer is 320 wide although the screen is 240, which is the screen's longer side. The
  // transition buffer is twice that, room for two pages side by side.
  EXPECT_EQ(Box(skin.PaintBufferRect()), (std::array<LONG, 4>{0, 0, 320, 198})) << "26 + 2 + 170";
  EXPECT_EQ(skin.TransitionBuffer(nullptr), skin.TransitionBuffer(nullptr));
  EXPECT_EQ(Box(skin.TransitionBufferRect()), (std::array<LONG, 4>{0, 0, 640, 198}));

  config.Settings.LargeToolbar = 1;  // the large keyboard with the large toolbar needs 4 x 42 + 1 + 32
  EXPECT_EQ(skin.PaintBuffer(nullptr), buffer) << "the same context, a larger bitmap";
  // The 201 rows needed are more than the 198 there are, so the buffer grows, to 32 + 2 + 170 =
  // 204.
  EXPECT_EQ(Box(skin.PaintBufferRect()), (std::array<LONG, 4>{0, 0, 320, 204}));
  // The transition buffer takes the new height when it is next asked for, so it is requested again
  // before its rectangle is read.
  skin.TransitionBuffer(nullptr);
  EXPECT_EQ(Box(skin.TransitionBufferRect()), (std::array<LONG, 4>{0, 0, 640, 204}));
  // The last pixel of the larger area can be set only if the bitmap itself grew, not just the
  // reported rectangle.
  EXPECT_NE(SetPixel(buffer, 319, 203, RGB(1, 1, 1)), CLR_INVALID);

  config.Settings.ToolbarHidden = 1;
  skin.PaintBuffer(nullptr);
  EXPECT_EQ(Box(skin.PaintBufferRect()), (std::array<LONG, 4>{0, 0, 320, 204})) << "never shrinks";

  // A cache that starts with the toolbar hidden shows the height without it, 170, which the first
  // cache could not show because it keeps its 204 rows.
  ConfigStore hidden;
  hidden.Settings.ToolbarHidden = 1;
  SkinCache other(hidden);
  other.PaintBuffer(nullptr);
  EXPECT_EQ(other.PaintBufferRect().bottom, 170);
  other.KeyBuffer(nullptr);
  EXPECT_EQ(Box(other.KeyBufferRect()), (std::array<LONG, 4>{0, 0, 80, 44}));
}

TEST_F(SkinCacheTest, FontsAreMadeOnceAtTheSkinsSizes) {
  ConfigStore config;
  SkinCache skin(config);
  ASSERT_NE(skin.Font(0), nullptr);
  EXPECT_EQ(skin.Font(0), skin.Font(0));
  EXPECT_NE(skin.Font(1), skin.Font(0));
  // There are two fonts, 0 and 1; an index past them gives null.
  EXPECT_EQ(skin.Font(2), nullptr);
}

TEST_F(SkinCacheTest, LabelColumnWidthIs64UnitsInLandscapeOnAWideScreen) {
  // At 480 pixels across the unit is 2, so a column is 48 x 2 = 96 in portrait and 64 x 2 = 128 in
  // landscape. At 240 the unit is 1, giving 48. A half column is half of that.
  const struct {
    int width, height, rotation;
    bool half;
    int expected;
  } cases[] = {
      {480, 640, 0, false, 96},   {480, 640, 0, true, 48},  {480, 640, 90, false, 128},
      {480, 800, 90, false, 128}, {480, 800, 90, true, 64}, {240, 400, 0, false, 48},
  };
  for (const auto& c : cases) {
    ConfigureScreen(c.width, c.height, c.rotation);
    ConfigStore config;
    SkinCache skin(config);
    EXPECT_EQ(skin.LabelColumnWidth(c.half), c.expected) << c.width << "x" << c.height << " " << c.rotation;
  }
}

class DrawLabelTest : public SkinCacheTest {
 protected:
  // The members are built before SetUp runs, so the skin is loaded here, once the base class has
  // prepared the device.
  void SetUp() override {
    SkinCacheTest::SetUp();
    skin_.Load();
  }

  // The text DrawLabel shows, found by drawing each candidate the same way and comparing pixels.
  std::u16string Shown(const std::u16string& text, int length, int fontIndex, int width) {
    const HFONT contextFont = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // The context starts with a font that is not the skin's, so the probes below must allow for
    // the label being drawn in either.
    TestCanvas drawn(width, 40);
    SelectObject(drawn.dc(), contextFont);
    skin_.DrawLabel(drawn.dc(), {0, 0, width, 40}, true, fontIndex, true, true, true, text.c_str(), length,
                    false);
    // Candidates run from the shortest up, each plain and then with two dots, and the first whose
    // pixels match is the answer. For 50 letters that is at most 51 x 2 x 2 = 204 probes.
    for (std::size_t kept = 0; kept <= text.size(); ++kept) {
      for (const std::u16string& candidate : {text.substr(0, kept), text.substr(0, kept) + u".."}) {
        for (HFONT font : {skin_.Font(fontIndex), contextFont}) {
          TestCanvas probe(width, 40);
          // The probe's font is selected here rather than by DrawLabel, and both fonts are tried,
          // so the match depends on the text and not on which font was used.
          SelectObject(probe.dc(), font);
          skin_.DrawLabel(probe.dc(), {0, 0, width, 40}, false, fontIndex, false, true, true,
                          candidate.c_str(), static_cast<int>(candidate.size()), false);
          if (Pixels(probe, width, 40) == Pixels(drawn, width, 40)) return candidate;
        }
      }
    }
    // No candidate matched. None of the expected texts is "?", so the case fails.
    return u"?";
  }

  // Must be declared before skin_, which is built from it.
  ConfigStore config_;
  SkinCache skin_{config_};
};

TEST_F(DrawLabelTest, ShortensOnlyTextLongerThanWhatIsKept) {
  const std::u16string twenty = u"abcdefghijklmnopqrst";
  const std::u16string chinese = u"中文输入法";
  // Shortening needs both conditions: the text is too wide and it is longer than the font keeps.
  // Twenty letters in 40 pixels become 12 and two dots in font 0, but five characters in font 1
  // stay whole however narrow the label is.
  const struct {
    std::u16string text;
    int length;
    int font;
    int width;
    std::u16string shown;
  } cases[] = {
      {twenty, 20, 0, 400, twenty},            // fits
      {twenty, 20, 0, 40, u"abcdefghijkl.."},  // font 0 keeps 12
      {twenty, 20, 1, 40, u"abcde.."},         // font 1 keeps 5
      {twenty, 3, 0, 40, u"abc"},              // only length units are read
      {chinese, 5, 1, 20, chinese},            // too wide but not longer than 5: not cut
      {std::u16string(50, u'w'), 50, 0, 2000, std::u16string(35, u'w')},  // the buffer keeps 35
      {u"ab", 9, 0, 400, u"ab"},                                          // never past the text's end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(c.text, c.length, c.font, c.width), c.shown)
        << "font " << c.font << ", width " << c.width << ", length " << c.length;
  }
}

TEST_F(DrawLabelTest, RestoresTheContextsColoursAndFont) {
  TestCanvas canvas(100, 30);
  HFONT own = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  SelectObject(canvas.dc(), own);
  SetTextColor(canvas.dc(), RGB(1, 2, 3));
  SetBkColor(canvas.dc(), RGB(4, 5, 6));
  skin_.DrawLabel(canvas.dc(), {0, 0, 100, 30}, true, 0, true, true, true, u"Label", 5, true);
  // SetTextColor and SetBkColor return the colour they replace, and SelectObject the font, so each
  // call reads what DrawLabel left behind.
  EXPECT_EQ(SetTextColor(canvas.dc(), 0), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(canvas.dc(), 0), RGB(4, 5, 6));
  EXPECT_EQ(SelectObject(canvas.dc(), own), own);
  EXPECT_EQ(canvas.At(0, 0), skin_.BackgroundColour()) << "filled";
}

}  // namespace

namespace {

// The skin the build generated, installed beside the test's skarlund.dll.
class GeneratedSkinTest : public SkinDeviceTest {
 protected:
  // The base class must run first: it creates the install folder that the two generated folders
  // are copied into.
  void SetUp() override {
    SkinDeviceTest::SetUp();
    const std::filesystem::path built = std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / kInstallFolder;
    for (const char* folder : {"Resources", "skarlund.dll.res"}) {
      std::filesystem::copy(built / folder, root_.Host(std::string(kInstallFolder) + "/" + folder),
                            std::filesystem::copy_options::recursive);
    }
  }
  // The width and height of the image a context holds, found at the edge of its pixels.
  static std::pair<int, int> Size(HDC image) {
    // GetPixel gives CLR_INVALID outside the bitmap, which ends each loop. A null context ends
    // both at once, so a missing image measures 0 x 0 and fails the comparison.
    int width = 0, height = 0;
    while (GetPixel(image, width, 0) != CLR_INVALID) ++width;
    while (GetPixel(image, 0, height) != CLR_INVALID) ++height;
    return {width, height};
  }
};

TEST_F(GeneratedSkinTest, EveryKeySizeFindsBackgroundsOfItsColumnAndRow) {
  for (int rotation : {0, 90}) {
    for (int size = kMinKeyboardSize; size <= kMaxKeyboardSize; ++size) {
      ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, rotation);
      ConfigStore config;
      config.Settings.KeyboardSize = size;
      SkinCache skin(config);
      skin.Load();
      // The expected sizes come from the layout's own column width and row height, so a change to
      // either without new images fails here.
      const std::pair<int, int> whole{skin.LabelColumnWidth(false), config.RowHeight()};
      const std::pair<int, int> half{skin.LabelColumnWidth(true), config.RowHeight()};
      EXPECT_EQ(Size(skin.KeyFaceBitmap()), whole) << rotation << " " << size;
      EXPECT_EQ(Size(skin.KeyboardBitmap()), whole);
      EXPECT_EQ(Size(skin.SizeImageDC(SizeImage::kHalfKey, skin.CurrentSizeIndex())), half);
      // The two press effects differ in width: this one covers half a column, the other a whole
      // one.
      EXPECT_EQ(Size(skin.SizeImageDC(SizeImage::kPressEffect, skin.CurrentSizeIndex())), half);
      EXPECT_EQ(Size(skin.SizeImageDC(SizeImage::kOtherPressEffect, skin.CurrentSizeIndex())), whole);
    }
  }
}

TEST_F(GeneratedSkinTest, ColoursStripsAndTheCompletionMarkLoad) {
  ConfigStore config;
  SkinCache skin(config);
  skin.Load();
  EXPECT_NE(skin.CompletionMark(), nullptr);
  EXPECT_NE(skin.BackgroundColour(), skin.TextColour());
  // The left edge of cell N is the width of N cells, so the strip must hold exactly 276 glyphs. In
  // the same way the symbol strip holds 30 button cells and the elements are 6 icon cells wide and
  // one high.
  EXPECT_EQ(Size(skin.GlyphStrip()).first, skin.GlyphCellRect(276).left);
  EXPECT_EQ(Size(skin.SmallGlyphStrip()).first, skin.SmallGlyphCellRect(276).left);
  EXPECT_EQ(Size(skin.SymbolIcons()).first, skin.ButtonCellRect(0xF000 + 30).left);
  EXPECT_EQ(Size(skin.Elements()), (std::pair{skin.IconCellRect(6).left, skin.IconCellRect(0).bottom}));
}

}  // namespace
