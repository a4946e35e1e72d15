/*
 * Checks copies between device contexts by painting small bitmaps from letters and comparing the
 * result as rows of letters. The cases cover plain, clipped, stretched, colour-keyed and
 * overlapping copies, refused calls, and a device context placed on part of a bitmap. In the
 * expected rows "." is the white background and "#" is black.
 */
#include <gtest/gtest.h>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/test_canvas.h"

namespace {

using Rows = std::vector<std::string>;

class BlitTest : public ::testing::Test {
 protected:
  // The first two rows differ in their first two columns, so a copy that mixes up rows or columns
  // shows.
  BlitTest() : source_(4, 3), target_(6, 4) { source_.Paint({"rgbk", "grbk", "kkkk"}, kTestColours); }
  TestCanvas source_;
  TestCanvas target_;
};

TEST_F(BlitTest, BitBltCopiesExactPixels) {
  ASSERT_TRUE(BitBlt(target_.dc(), 1, 1, 3, 2, source_.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{"......", ".rgb..", ".grb..", "......"}));
}

TEST_F(BlitTest, BitBltIsClippedToBothBitmaps) {
  // Starts left of and above the target, and reads past the source's right and bottom edges:
  // only pixels inside both bitmaps are written.
  ASSERT_TRUE(BitBlt(target_.dc(), -1, -1, 8, 8, source_.dc(), 0, 0, SRCCOPY));
  // Target (0, 0) lies one pixel into the copy on both axes, so it reads source (1, 1), the "r" of
  // "grbk".
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{"rbk...", "kkk...", "......", "......"}));
  target_.Fill(RGB(255, 255, 255));
  // Source column -1 does not exist, so target column 0 keeps its white; row 2 would read source
  // row 3 and stays white too.
  ASSERT_TRUE(BitBlt(target_.dc(), 0, 0, 3, 3, source_.dc(), -1, 1, SRCCOPY));
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{".gr...", ".kk...", "......", "......"}));
}

TEST_F(BlitTest, StretchBltScalesByNearestPixel) {
  // Each target pixel reads the source pixel under its centre: for 3 columns over 6, column 1
  // reads 3 * 3 / 12 = 0 and column 2 reads 5 * 3 / 12 = 1, so each source column appears twice.
  ASSERT_TRUE(StretchBlt(target_.dc(), 0, 0, 6, 4, source_.dc(), 0, 0, 3, 2, SRCCOPY));
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{"rrggbb", "rrggbb", "ggrrbb", "ggrrbb"}));
  TestCanvas small(2, 1);
  ASSERT_TRUE(StretchBlt(small.dc(), 0, 0, 2, 1, source_.dc(), 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(small.Rows(kTestColours), (Rows{"rk"}));  // samples columns 1 and 3 of row 1
}

TEST_F(BlitTest, TransparentImageSkipsTheKeyColour) {
  target_.Fill(RGB(0, 0, 0));
  ASSERT_TRUE(TransparentImage(target_.dc(), 0, 0, 6, 4, source_.dc(), 0, 0, 3, 2, RGB(0, 255, 0)));
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{"rr##bb", "rr##bb", "##rrbb", "##rrbb"}));
  // The source row holds nothing but the key colour, so the call succeeds and the row keeps its
  // earlier pixels.
  ASSERT_TRUE(TransparentImage(target_.dc(), 0, 0, 4, 1, source_.dc(), 0, 2, 4, 1, RGB(255, 0, 255)));
  EXPECT_EQ(target_.Rows(kTestColours)[0], "rr##bb");
}

TEST_F(BlitTest, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  // The areas overlap, shifted right by one. Reading pixels already overwritten would smear the
  // first one along the row, giving "rrrr" instead of "rrgb".
  ASSERT_TRUE(BitBlt(source_.dc(), 1, 0, 3, 2, source_.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(source_.Rows(kTestColours), (Rows{"rrgb", "ggrb", "kkkk"}));
}

TEST_F(BlitTest, RejectsWhatItCannotDo) {
  EXPECT_FALSE(BitBlt(target_.dc(), 0, 0, 2, 2, source_.dc(), 0, 0, 0x00EE0086u));  // SRCPAINT
  // A negative width is refused; it does not mirror the picture.
  EXPECT_FALSE(StretchBlt(target_.dc(), 0, 0, -2, 2, source_.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_FALSE(BitBlt(target_.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{"......", "......", "......", "......"}));
}

TEST_F(BlitTest, DeviceContextOnPartOfABitmapDrawsAtItsOriginInsideItsClip) {
  // As a window's device context on the screen: (0, 0) at (2, 1), drawing cut to 3 x 2 pixels.
  HDC window = CreateDCOnBitmap(target_.bitmap(), {2, 1}, {2, 1, 5, 3});
  ASSERT_NE(window, nullptr);
  // Window column -1 is bitmap column 1, left of the clip, so the first source column is lost and
  // "gbk" starts at column 2. The third row would land on bitmap row 3, below the clip.
  ASSERT_TRUE(BitBlt(window, -1, 0, 4, 3, source_.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(target_.Rows(kTestColours), (Rows{"......", "..gbk.", "..rbk.", "......"}));
  EXPECT_EQ(GetPixel(window, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(window, 3, 0), CLR_INVALID);  // outside the clip
  HBITMAP other = CreateCompatibleBitmap(window, 2, 2);
  EXPECT_EQ(SelectObject(window, other), nullptr);  // it draws into the bitmap it was made on
  DeleteObject(other);
  EXPECT_TRUE(DeleteDC(window));
  auto pixels = BitmapPixels(target_.bitmap());
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 6);
  // Row 1, column 2 of a bitmap 6 pixels wide. It still holds the green drawn through the window
  // after that device context was deleted.
  EXPECT_EQ(pixels->pixels[1 * 6 + 2], RGB(0, 255, 0));
}

}  // namespace
