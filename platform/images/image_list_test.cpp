/*
 * Takes one masked list through its whole life: two adds, four draws, then the calls that must
 * fail.
 */
#include "platform/images/image_list.h"

#include <gtest/gtest.h>

#include "platform/graphics/test_canvas.h"

namespace {

using Rows = std::vector<std::string>;

TEST(ImageListTest, CutsBitmapsIntoImagesAndDrawsThemThroughTheirMask) {
  HIMAGELIST list = ImageList_Create(2, 2, ILC_MASK | ILC_COLOR, 1, 1);
  ASSERT_NE(list, nullptr);
  TestCanvas icons(5, 2);  // two whole images and a column too few for a third
  icons.Paint({"rgbkr", "kkgbr"}, kTestColours);
  EXPECT_EQ(ImageList_AddMasked(list, icons.bitmap(), RGB(255, 0, 255)), 0);
  TestCanvas mask(5, 2, RGB(0, 0, 0));
  // Pixel (0, 0) is the top left of image 2, and (3, 1) the bottom right of image 3.
  SetPixel(mask.dc(), 0, 0, RGB(255, 255, 255));
  SetPixel(mask.dc(), 3, 1, RGB(255, 255, 255));
  EXPECT_EQ(ImageList_Add(list, icons.bitmap(), mask.bitmap()), 2);
  EXPECT_EQ(ImageList_GetImageCount(list), 4);

  TestCanvas screen(8, 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ImageList_Draw(list, i, screen.dc(), 2 * i, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Draw(list, 4, screen.dc(), 0, 0, ILD_NORMAL));
  // The left half was added by colour key, so its k pixels stay blank; the right half used the
  // mask, so k is drawn and just the two white mask pixels are blank.
  EXPECT_EQ(screen.Rows(kTestColours), (Rows{"rgb..gbk", "..gbkkg."}));

  TestCanvas narrow(1, 2);
  EXPECT_EQ(ImageList_Add(list, narrow.bitmap(), nullptr), -1);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_FALSE(ImageList_Destroy(list));
}

}  // namespace
