/*
 * Checks the drawing calls through their public handles, mostly by painting on a small TestCanvas
 * and comparing it with rows of letters, one letter for each pixel. The GdiObjectsTest cases cover
 * the life of handles, what selecting returns and how bitmaps are created; the DrawingTest cases
 * cover clipping, fills, frames, lines and bevels. Tests that select their own pens or brushes
 * into a canvas put the old ones back before deleting theirs.
 */
#include <gtest/gtest.h>

#include "platform/graphics/gdi.h"
#include "platform/graphics/test_canvas.h"

namespace {

using Rows = std::vector<std::string>;

TEST(GdiObjectsTest, SelectObjectReturnsThePreviousObjectOfItsKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = CreateCompatibleBitmap(dc, 3, 2);
  HBITMAP second = CreateBitmap(2, 2, 1, 1, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // The bitmap a new device context starts with is kept, so that it can be selected back before
  // `second` is deleted.
  const HBITMAP original = SelectObject(dc, first);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(dc, second), first);
  // Nothing has selected a brush before this, so the result also shows that a new device context
  // starts with the white stock brush.
  EXPECT_EQ(SelectObject(dc, brush), reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(SelectObject(dc, original), second);
  BITMAP info{};
  EXPECT_EQ(GetObjectW(AsGdiObject(first), sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(GetObjectW(AsGdiObject(brush), sizeof info, &info), 0);  // only bitmaps describe themselves
  EXPECT_TRUE(DeleteObject(first));
  // The first call ended the handle, so a second one must fail rather than succeed quietly.
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  // Painting with the black stock brush after deleting it shows that its handle still works.
  const RECT pixel{0, 0, 1, 1};
  EXPECT_TRUE(FillRect(dc, &pixel, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // A deleted device context's handle must be refused by drawing calls too.
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST(GdiObjectsTest, ABitmapIsSelectedIntoOneDeviceContextAtATime) {
  TestCanvas holder(2, 2);
  HDC other = CreateCompatibleDC(nullptr);
  // The canvas already has its bitmap selected, so a second device context must be refused.
  EXPECT_EQ(SelectObject(other, holder.bitmap()), nullptr);
  DeleteDC(other);
}

TEST(GdiObjectsTest, RefusesImpossibleBitmaps) {
  // Covers a zero side, a negative side, one pixel over the limit of 16384 and a side far beyond
  // it.
  for (auto [width, height] : {std::pair{0, 4}, {4, -1}, {16385, 1}, {1, 100000}}) {
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, width, height), nullptr) << width << " x " << height;
  }
}

TEST(GdiObjectsTest, CreateBitmapTakesThirtyTwoBitPixels) {
  const BYTE bits[] = {0x30, 0x20, 0x10, 0, 0xFF, 0xFF, 0xFF, 0};  // blue, green, red, unused
  HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
  // Column 2 is the first one past a bitmap two pixels wide, and column -1 the last one before it.
  EXPECT_EQ(GetPixel(dc, 2, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(DrawingTest, PixelsAndFilledRectanglesAreClipped) {
  TestCanvas canvas(4, 3);
  EXPECT_EQ(SetPixel(canvas.dc(), 3, 2, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(SetPixel(canvas.dc(), 4, 0, RGB(255, 0, 0)), CLR_INVALID);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Of this rectangle only columns 0 and 1 in rows 1 and 2 lie on the canvas, so the red pixel at
  // (3, 2) must survive.
  const RECT overhanging{-2, 1, 2, 9};
  FillRect(canvas.dc(), &overhanging, blue);
  DeleteObject(blue);
  EXPECT_EQ(canvas.Rows(kTestColours), (Rows{"....", "bb..", "bb.r"}));
}

TEST(DrawingTest, RectangleFillsWithTheBrushAndFramesWithThePen) {
  TestCanvas canvas(6, 5);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HPEN oldPen = SelectObject(canvas.dc(), pen);
  HBRUSH oldBrush = SelectObject(canvas.dc(), brush);
  // The sides are half open: columns 1 to 4 and rows 0 to 3 are covered, and the one-pixel frame
  // leaves a 2 x 2 green middle.
  Rectangle(canvas.dc(), 1, 0, 5, 4);
  SelectObject(canvas.dc(), reinterpret_cast<HPEN>(GetStockObject(NULL_PEN)));
  SelectObject(canvas.dc(), reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // With the null pen there is no frame, so the brush reaches the edges and both pixels of this 2
  // x 1 rectangle turn black.
  Rectangle(canvas.dc(), 0, 4, 2, 5);
  EXPECT_EQ(canvas.Rows(kTestColours), (Rows{".rrrr.", ".rggr.", ".rggr.", ".rrrr.", "##...."}));
  SelectObject(canvas.dc(), oldPen);
  SelectObject(canvas.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(DrawingTest, LinesStopBeforeTheirEndPoint) {
  TestCanvas canvas(5, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HPEN old = SelectObject(canvas.dc(), pen);
  POINT previous{};
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  MoveToEx(canvas.dc(), 0, 3, &previous);
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(previous.y, 0);
  // Paints columns 0 to 3 of the bottom row and leaves (4, 3) blank.
  LineTo(canvas.dc(), 4, 3);
  // The V is stamped at (0,0), (1,1), (2,2) and (3,1). Its corner is drawn by the second segment,
  // and (4,0) stays blank.
  const POINT corner[] = {{0, 0}, {2, 2}, {4, 0}};
  Polyline(canvas.dc(), corner, 3);
  EXPECT_EQ(canvas.Rows(kTestColours), (Rows{"#....", ".#.#.", "..#..", "####."}));
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

TEST(DrawingTest, DrawEdgeRaisesLightTopLeftOverDarkBottomRight) {
  TestCanvas canvas(4, 3, RGB(0, 0, 0));
  RECT box{0, 0, 4, 3};
  DrawEdge(canvas.dc(), &box, BDR_RAISEDOUTER, BF_RECT);
  const COLORREF light = canvas.At(0, 0);
  const COLORREF dark = canvas.At(3, 2);
  EXPECT_GT(GetRValue(light), GetRValue(dark));
  // The middle keeps the canvas's black, so the edge paints only the border.
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(0, 2), dark);  // the bottom edge runs its whole width
  EXPECT_EQ(canvas.At(3, 0), dark);
  EXPECT_EQ(canvas.At(2, 0), light);
}

}  // namespace
