/*
 * Measures and draws text on a small canvas and judges the outcome by its pixels. The fixture
 * keeps one font selected; tests replace it through UseFont, measure through Extent, and draw
 * through Draw before reading the canvas back with Ink or Pixels. Tests that draw several times
 * repaint the canvas white in between, since ink would otherwise add up. The exact widths depend
 * on the installed font file.
 */
#include "platform/graphics/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/font_face.h"
#include "platform/graphics/test_canvas.h"
#include "platform/screen/screen.h"
#include "platform/text/utf16.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fields not given stay zero. The caller owns the handle; the fixture passes it to UseFont, which
// deletes it later.
HFONT MakeFont(LONG height, LONG width, LONG weight, BYTE quality) {
  LOGFONTW logFont{};
  logFont.lfHeight = height;
  logFont.lfWidth = width;
  logFont.lfWeight = weight;
  logFont.lfQuality = quality;
  return CreateFontIndirectW(&logFont);
}

// A canvas with a font selected, as the keyboard's labels are drawn.
class TextTest : public ::testing::Test {
 protected:
  // Without antialiasing the pixels are either ink or background, which lets tests compare
  // pictures exactly.
  TextTest() : canvas_(40, 24) { UseFont(MakeFont(12, 6, FW_BOLD, NONANTIALIASED_QUALITY)); }
  ~TextTest() override {
    // The stock font goes back in first, so that font_ is no longer selected when it is deleted.
    // canvas_ is destroyed after this body, so its context still exists here.
    SelectObject(canvas_.dc(), reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    DeleteObject(font_);
  }
  void UseFont(HFONT font) {
    // The new font is selected before the old one is deleted, so the context does not keep a
    // deleted font. On the first call font_ is null and nothing is deleted.
    SelectObject(canvas_.dc(), font);
    if (font_) DeleteObject(font_);
    font_ = font;
  }
  SIZE Extent(std::u16string_view text) {
    // Negative values cannot pass for a real extent if the call leaves the size unwritten.
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32W(canvas_.dc(), text.data(), static_cast<int>(text.size()), &size));
    return size;
  }
  void Draw(std::u16string_view text, UINT format, RECT rect = {0, 0, 40, 24}) {
    DrawTextW(canvas_.dc(), text.data(), static_cast<int>(text.size()), &rect, format);
  }
  // The smallest rectangle holding every pixel that is not white, and how many are neither white
  // nor black.
  std::pair<RECT, int> Ink() const {
    // Starts inverted, so the first inked pixel sets all four edges: (3, 4) gives {3, 4, 4, 5}. A
    // blank canvas leaves right at -1, which other tests use as the sign of no ink.
    RECT box{1000, 1000, -1, -1};
    int greys = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 40; ++x) {
        const COLORREF pixel = canvas_.At(x, y);
        if (pixel == kWhite) continue;
        if (pixel != kBlack) ++greys;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
               std::max<LONG>(box.bottom, y + 1)};
      }
    }
    return {box, greys};
  }
  std::vector<std::string> Pixels() const { return canvas_.Rows({{'.', kWhite}, {'#', kBlack}}); }

  TestCanvas canvas_;
  HFONT font_ = nullptr;
};

TEST_F(TextTest, TheDefaultFaceIsInstalled) { ASSERT_FALSE(FontFace::DefaultFaceFile().empty()); }

TEST_F(TextTest, ExtentsOfLatinCyrillicAndChinese) {
  // Widths of WenQuanYi Micro Hei 0.2.0 at a 12-pixel cell squeezed to an average of 6 pixels, bold.
  struct Case {
    std::u16string text;
    LONG width;
  };
  const Case cases[] = {{u"Skarlund", 41}, {u"Привет", 36}, {u"中文", 20}, {u"", 0}};
  for (const Case& c : cases) {
    const SIZE size = Extent(c.text);
    EXPECT_EQ(size.cx, c.width) << Utf16ToUtf8(c.text);
    EXPECT_EQ(size.cy, 12) << "a positive height is the whole cell";
  }
  // Advances add up exactly, with no rounding or spacing between equal characters.
  EXPECT_EQ(Extent(u"中中").cx, 2 * Extent(u"中").cx);
}

TEST_F(TextTest, PartialExtentsAndFit) {
  const std::u16string text = u"ab中😀c";  // the emoji is a surrogate pair
  // One entry per UTF-16 unit: a, b and 中 take 0 to 2, the emoji 3 and 4, c takes 5.
  int widths[6] = {};
  int fit = -1;
  SIZE size{};
  // A limit of 0 lets nothing fit, yet the widths and the size still cover the whole text.
  ASSERT_TRUE(GetTextExtentExPointW(canvas_.dc(), text.data(), 6, 0, &fit, widths, &size));
  EXPECT_EQ(widths[5], size.cx);
  EXPECT_EQ(widths[3], widths[4]) << "the pair's width lands on its second unit";
  EXPECT_EQ(fit, 0);
  // The limit equals the width of the first three characters, so a text that exactly fills it
  // counts as fitting.
  ASSERT_TRUE(GetTextExtentExPointW(canvas_.dc(), text.data(), 6, widths[2], &fit, nullptr, &size));
  EXPECT_EQ(fit, 3);
}

TEST_F(TextTest, ANewDeviceContextMeasuresInTheDefaultFont) {
  // No font is selected here, so the stock font set by AddDeviceContext is what gets measured.
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"abc", -1, &size));
  EXPECT_EQ(size.cy, 26) << "twice 13 pixels on the VGA screen";
  EXPECT_GT(size.cx, 0);
  DeleteDC(dc);
}

TEST_F(TextTest, TheDefaultSizeFollowsTheScreen) {
  ASSERT_TRUE(ConfigureScreen(240, 320, 90));
  UseFont(MakeFont(0, 0, FW_NORMAL, DEFAULT_QUALITY));
  EXPECT_EQ(Extent(u"a").cy, 13);
  // Puts the default screen back, so later tests do not measure against this one.
  ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0);
}

TEST_F(TextTest, RendersCentredGlyphsOfEachScript) {
  std::vector<std::vector<std::string>> drawn;
  // The last entry is a private-use code point, expected to have no glyph; its picture serves as
  // the missing-glyph box for the comparison below.
  for (std::u16string_view text : {u"A", u"Ж", u"中", u"\U0010FFFD"}) {
    canvas_.Fill(kWhite);
    Draw(text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const auto [box, greys] = Ink();
    EXPECT_EQ(greys, 0) << "non-antialiased text is pure ink";
    // With no ink, left is 1000 and right is -1, so this fails before the margins are compared.
    ASSERT_LT(box.left, box.right) << "no ink for " << Utf16ToUtf8(text);
    // Compares the margins on both sides: ink from 15 to 24 leaves 15 and 16, a difference of 1.
    // The tolerance allows for the space that glyphs carry around their ink.
    EXPECT_LE(std::abs(box.left - (40 - box.right)), 3) << Utf16ToUtf8(text);
    EXPECT_LE(std::abs(box.top - (24 - box.bottom)), 4) << Utf16ToUtf8(text);
    drawn.push_back(Pixels());
  }
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NE(drawn[i], drawn[3]) << "glyph " << i << " is the missing-glyph box";
}

TEST_F(TextTest, AntialiasedTextBlendsItsEdges) {
  UseFont(MakeFont(-16, 0, FW_NORMAL, ANTIALIASED_QUALITY));
  Draw(u"中", DT_SINGLELINE);
  // The second value counts pixels that are neither white nor black, which blended edges produce.
  EXPECT_GT(Ink().second, 0);
}

TEST_F(TextTest, OpaqueModeFillsTheTextBoxTransparentModeDoesNot) {
  SetBkColor(canvas_.dc(), RGB(0, 0, 255));
  // The background mode has not been set, so this draws in the context's initial OPAQUE mode.
  Draw(u"i", DT_LEFT);
  EXPECT_EQ(canvas_.At(0, 0), RGB(0, 0, 255));
  // Row 12 is the first below a 12-pixel line that starts at row 0.
  EXPECT_EQ(canvas_.At(0, 12), kWhite) << "the box is one line high";
  canvas_.Fill(kWhite);
  EXPECT_EQ(SetBkMode(canvas_.dc(), TRANSPARENT), OPAQUE);
  Draw(u"i", DT_LEFT);
  EXPECT_EQ(canvas_.At(0, 0), kWhite);
}

TEST_F(TextTest, TextIsClippedToItsRectangle) {
  // The rectangle is 6 pixels wide and 8 high, too small for four letters in a 12-pixel font.
  Draw(u"WWWW", DT_LEFT | DT_SINGLELINE, {2, 2, 8, 10});
  const RECT box = Ink().first;
  EXPECT_GE(box.left, 2);
  EXPECT_LE(box.right, 8);
  EXPECT_LE(box.bottom, 10);
}

TEST_F(TextTest, CalcRectMeasuresLinesWithoutDrawing) {
  RECT rect{3, 4, 5, 5};
  const std::u16string text = u"ab\r\nabcd";
  // Two lines of 12 pixels make 24. The rectangle keeps its left and top, while right and bottom
  // are replaced by the wider line and the full height.
  EXPECT_EQ(DrawTextW(canvas_.dc(), text.c_str(), -1, &rect, DT_CALCRECT), 24);
  EXPECT_EQ(rect.right - rect.left, Extent(u"abcd").cx);
  EXPECT_EQ(rect.bottom, 4 + 24);
  EXPECT_EQ(Ink().first.right, -1);
  rect = {0, 0, 5, 5};
  // As a single line the break no longer counts, so the height falls to 12.
  DrawTextW(canvas_.dc(), text.c_str(), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(rect.bottom, 12);
}

TEST_F(TextTest, EllipsisEndsALineTooWide) {
  // Just wide enough for three letters and the dots, so the expected cut falls after "abc".
  RECT rect{0, 0, Extent(u"abc...").cx, 12};
  DrawTextW(canvas_.dc(), u"abcdefgh", -1, &rect, DT_CALCRECT | DT_END_ELLIPSIS | DT_SINGLELINE);
  EXPECT_EQ(rect.right, Extent(u"abc...").cx);
  rect = {0, 0, 40, 12};
  DrawTextW(canvas_.dc(), u"ab", -1, &rect, DT_CALCRECT | DT_END_ELLIPSIS);
  EXPECT_EQ(rect.right, Extent(u"ab").cx) << "a text that fits is left whole";
}

TEST_F(TextTest, PrefixesUnderlineOrEscapeTheAmpersand) {
  // An escaped ampersand must give the same picture as a plain one drawn with prefixes off.
  Draw(u"a&&b", DT_SINGLELINE);
  const auto escaped = Pixels();
  canvas_.Fill(kWhite);
  Draw(u"a&b", DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Pixels(), escaped);
  canvas_.Fill(kWhite);
  Draw(u"&b", DT_SINGLELINE);
  const auto underlined = Pixels();
  canvas_.Fill(kWhite);
  Draw(u"b", DT_SINGLELINE);
  EXPECT_NE(Pixels(), underlined);
  // The top row is equal in both pictures, so the difference lies lower down, where an underline
  // belongs.
  EXPECT_EQ(Pixels()[0], underlined[0]);
}

}  // namespace
