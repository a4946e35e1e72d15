#pragma once
// Image lists: rows of equal-sized images, as the input panel keeps the keyboard's icons.

#include "platform/graphics/gdi.h"

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;

// Images are width x height pixels. The initial and grow counts only size storage: the list
// always grows as images are added.
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);

// Adds every image-width part of the bitmap, left to right (a bitmap narrower than one image adds
// none); returns the index of the first, -1 on failure. In a masked list a mask pixel that is not
// black leaves the image transparent there; without a mask nothing is.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, with the pixels of one colour transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);

// Draws an image at (x, y); a masked list leaves its transparent pixels alone.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
