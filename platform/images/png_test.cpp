/*
 * Checks the PNG reader and writer by comparing pixels. One table pairs files built in memory with
 * the colours they must decode to, and a second lists files that must give null. The last test
 * works on real files: it saves a canvas under the device root and loads it back through its
 * device path.
 */
#include "platform/images/png.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/graphics/test_canvas.h"
#include "platform/images/png_fixture.h"
#include "platform/images/shell_images.h"
#include "platform/testing/device_root_test.h"

namespace {

// Gives an empty list when there is no bitmap, so a comparison fails instead of reading through
// null.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap) {
  const auto view = BitmapPixels(bitmap);
  if (!view) return {};
  return {view->pixels, view->pixels + view->width * view->height};
}

TEST(PngTest, ReadsEveryColourTypeAndDepth) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::vector<COLORREF> pixels;
  };
  // Three entries of three bytes each. The 2-bit case reads 0b10010000 as the indices 2, 1, 0, so
  // its colours come out in reverse order.
  const PngChunk palette{"PLTE", {10, 20, 30, 40, 50, 60, 70, 80, 90}};
  // In the last case the second row has filter type 2, which adds the byte above: 5, 6, 7 plus 1
  // each gives 6, 7, 8.
  const Case cases[] = {
      {"rgb", BuildPng(2, 1, 8, 2, {0, 1, 2, 3, 250, 251, 252}), {RGB(1, 2, 3), RGB(250, 251, 252)}},
      {"grey", BuildPng(2, 1, 8, 0, {0, 0x80, 0xFF}), {RGB(0x80, 0x80, 0x80), RGB(255, 255, 255)}},
      {"grey 1 bit",
       BuildPng(3, 1, 1, 0, {0, 0b10100000}),
       {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)}},
      {"palette 2 bit, transparency dropped",
       BuildPng(3, 1, 2, 3, {0, 0b10010000}, {palette, {"tRNS", {0, 0, 0}}}),
       {RGB(70, 80, 90), RGB(40, 50, 60), RGB(10, 20, 30)}},
      {"rgba, alpha dropped", BuildPng(1, 1, 8, 6, {0, 9, 8, 7, 0}), {RGB(9, 8, 7)}},
      {"grey and alpha", BuildPng(1, 1, 8, 4, {0, 0x40, 0x10}), {RGB(0x40, 0x40, 0x40)}},
      {"rgb 16 bit",
       BuildPng(1, 2, 16, 2, {0, 0x12, 0x34, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x80, 0x80}),
       {RGB(0x12, 0xFF, 0), RGB(0, 0xFF, 0x80)}},
      {"two rows, up filter", BuildPng(1, 2, 8, 2, {0, 5, 6, 7, 2, 1, 1, 1}), {RGB(5, 6, 7), RGB(6, 7, 8)}},
  };
  for (const Case& c : cases) {
    HBITMAP bitmap = DecodePng(c.file);
    ASSERT_NE(bitmap, nullptr) << c.name;
    EXPECT_EQ(PixelsOf(bitmap), c.pixels) << c.name;
    DeleteObject(bitmap);
  }
}

TEST(PngTest, BadFilesGiveNull) {
  // Two rows of one filter byte and two 3-byte pixels: 2 * (1 + 2 * 3) = 14. The "rows missing"
  // case passes 7 bytes, a single row.
  const std::vector<std::uint8_t> good = BuildPng(2, 2, 8, 2, std::vector<std::uint8_t>(14, 0));
  std::vector<std::uint8_t> badCrc = good;
  // The CRC starts at offset 29, after 8 signature, 4 length, 4 type and 13 header bytes.
  badCrc[29] ^= 0xFF;  // inside the header's CRC
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  // Cutting 20 bytes removes the 12-byte IEND chunk, the 4-byte CRC of IDAT and the last 4 bytes
  // of its data.
  const Case cases[] = {
      {"empty", {}},
      {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
      {"signature only", {good.begin(), good.begin() + 8}},
      {"cut in the image data", {good.begin(), good.end() - 20}},
      {"bad header crc", badCrc},
      {"rows missing", BuildPng(2, 2, 8, 2, std::vector<std::uint8_t>(7, 0))},
      {"too wide", BuildPng(20000, 1, 1, 0, {0, 0})},
      {"too many pixels", BuildPng(5000, 5000, 1, 0, {0, 0})},
      {"palette index without palette", BuildPng(1, 1, 8, 3, {0, 0})},
  };
  for (const Case& c : cases) {
    HBITMAP bitmap = DecodePng(c.file);
    EXPECT_EQ(bitmap, nullptr) << c.name;
    DeleteObject(bitmap);
  }
}

using PngFileTest = DeviceRootTest;

TEST_F(PngFileTest, SavedBitmapLoadsBackExactly) {
  TestCanvas canvas(3, 2);
  canvas.Paint({"rgb", "k.#"}, kTestColours);
  // Three different channel values, so a swap of any two would show.
  SetPixel(canvas.dc(), 1, 1, RGB(1, 128, 254));
  ASSERT_TRUE(SaveBitmapAsPng(canvas.bitmap(), Host("Shot.png").string()));
  HBITMAP loaded = SHLoadImageFile(u"\\shot.png");  // device paths ignore case
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PixelsOf(loaded), PixelsOf(canvas.bitmap()));
  DeleteObject(loaded);
  EXPECT_EQ(SHLoadImageFile(u"\\missing.png"), nullptr);
  EXPECT_EQ(SHLoadImageFile(u"\\..\\outside.png"), nullptr);
  EXPECT_FALSE(SaveBitmapAsPng(nullptr, Host("none.png").string()));
  // Saving does not create missing folders.
  EXPECT_FALSE(SaveBitmapAsPng(canvas.bitmap(), Host("no/such/folder.png").string()));
}

}  // namespace
