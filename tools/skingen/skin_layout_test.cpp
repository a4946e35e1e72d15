/*
 * Feeds short texts to the two parsers and checks the resolved pixel sizes, the order of the
 * images and the start of the error messages. The inputs are string literals, so no file is read;
 * the name passed as source only appears in the messages.
 */
#include "tools/skingen/skin_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinLayoutTest, ResolvesImagesAndSizeFoldersAtAUnit) {
  std::string error;
  const std::optional<SkinLayout> layout = SkinLayout::Parse(
      "pixels indics.png 4 2\n"
      "image style1.png 15 20 keyed cells 3  # a strip\n"
      "folder landscape 64 28\nfolder large 48 42\n"
      "sized btn1.png half opaque\n",
      "layout.txt", &error);
  ASSERT_TRUE(layout) << error;
  // Two plain images and one sized image in two folders make four.
  const std::vector<SkinImage> images = layout->Resolve(2);
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].RelativePath(), "indics.png");
  EXPECT_EQ(images[0].Width(), 4) << "fixed pixels ignore the unit";
  EXPECT_TRUE(images[1].keyed);
  EXPECT_EQ(images[1].Width(), 3 * 30);
  EXPECT_EQ(images[1].Height(), 40);
  EXPECT_EQ(images[2].RelativePath(), "landscape/btn1.png");
  // Half of 64 units is 32, or 64 pixels at unit 2; the row of 28 units gives 56.
  EXPECT_EQ(images[2].Width(), 64);
  EXPECT_EQ(images[2].Height(), 56);
  EXPECT_EQ(images[3].RelativePath(), "large/btn1.png");
  EXPECT_EQ(images[3].Width(), 48);
}

TEST(SkinLayoutTest, RejectsMalformedLines) {
  // Each message is only the beginning of the expected error. The case with the blank line shows
  // that blank lines still count in the line number.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"image a.png 15 keyed\n", "layout.txt:1: expected an image"},
      {"image a.png 0 20 keyed\n", "layout.txt:1: expected: image"},
      {"image a.png 15 20 glossy\n", "layout.txt:1: expected: image"},
      {"image a.png 15 20 keyed cells\n", "layout.txt:1: expected an image"},
      {"pixels a.png 4 2\n\nimage a.png 4 4 opaque\n", "layout.txt:3: image named twice"},
      {"folder large 48 x\n", "layout.txt:1: expected: folder"},
      {"folder large 48 42\nfolder large 48 40\n", "layout.txt:2: folder named twice"},
      {"sized btn1.png third opaque\n", "layout.txt:1: expected an image"},
      {"picture a.png\n", "layout.txt:1: expected an image"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SkinLayout::Parse(c.text, "layout.txt", &error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave " << error;
  }
}

TEST(SkinPaletteTest, ReadsColoursAndRejectsBadOnes) {
  std::string error;
  const std::optional<SkinPalette> palette =
      SkinPalette::Parse("colour panel 0x1C1F24\n", "palette.txt", &error);
  ASSERT_TRUE(palette) << error;
  EXPECT_EQ((*palette)["panel"], RGB(0x1C, 0x1F, 0x24));
  // In order: no 0x, five digits, a digit that is not hexadecimal, no value, and a name given
  // twice.
  for (const char* bad : {"colour panel 1C1F24\n", "colour panel 0x1C1F2\n", "colour panel 0x1C1F2G\n",
                          "colour panel\n", "colour a 0x000000\ncolour a 0xFFFFFF\n"}) {
    EXPECT_FALSE(SkinPalette::Parse(bad, "palette.txt", &error)) << bad;
  }
}

}  // namespace
