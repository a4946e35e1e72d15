#pragma once
// The device's drawing services: 32-bit bitmaps, device contexts that draw into them, brushes and
// pens, filled and framed shapes, lines and copies between bitmaps. Every bitmap holds 32-bit
// colour whatever depth it was asked for, so copies between any two are exact. Drawing is
// clipped to the target bitmap and to the device context's clip rectangle; a copy also reads
// only inside its source bitmap (destination pixels whose source lies outside are left alone).
// Text is in platform/graphics/text.h.

#include <type_traits>

#include "platform/base/win_types.h"
#include "platform/graphics/rect.h"

// 0x00BBGGRR, as the device stores a colour.
using COLORREF = DWORD;
inline constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 | static_cast<COLORREF>(blue) << 16;
}
inline constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour); }
inline constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>(colour >> 8); }
inline constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>(colour >> 16); }
// GetPixel outside the bitmap or the clip rectangle, and failed colour calls.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Bitmaps, brushes, pens and fonts are all GDI objects: their handles convert to HGDIOBJ and back.
template <typename Handle>
concept GdiObjectHandle = std::is_same_v<Handle, HBITMAP> || std::is_same_v<Handle, HBRUSH> ||
    std::is_same_v<Handle, HPEN> || std::is_same_v<Handle, HFONT>;
template <GdiObjectHandle Handle>
inline HGDIOBJ AsGdiObject(Handle handle) {
  return reinterpret_cast<HGDIOBJ>(handle);
}

// Device contexts. A memory device context starts with a 1 x 1 black bitmap selected; the device
// argument only names the kind of device and may be null.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Bitmaps start black. Sides must be 1..16384 pixels. CreateBitmap takes initial pixels only at 32
// bits per pixel (rows of blue, green, red, unused bytes); any other depth starts black.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Brushes and pens.
HBRUSH CreateSolidBrush(COLORREF colour);
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
HPEN CreatePen(int style, int width, COLORREF colour);

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
// Stock objects are never destroyed: DeleteObject of one succeeds and does nothing.
HGDIOBJ GetStockObject(int object);

// Selecting a bitmap works only in a memory device context, and a bitmap is selected into at
// most one at a time. Returns the object of that kind selected before, or null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
template <GdiObjectHandle Handle>
inline Handle SelectObject(HDC dc, Handle object) {
  return reinterpret_cast<Handle>(SelectObject(dc, AsGdiObject(object)));
}
// A device context keeps drawing with an object deleted while selected; only its handle ends.
BOOL DeleteObject(HGDIOBJ object);
template <GdiObjectHandle Handle>
inline BOOL DeleteObject(Handle object) {
  return DeleteObject(AsGdiObject(object));
}

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};
// Of a bitmap only: fills a BITMAP (no pixel pointer); returns the bytes written, 0 on failure.
int GetObjectW(HGDIOBJ object, int size, void* buffer);

// Pixels and shapes. Coordinates are the device context's own.
COLORREF GetPixel(HDC dc, int x, int y);
// Returns the colour set, or CLR_INVALID outside the drawable area.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Fills [left, right) x [top, bottom) with the selected brush, then frames it with the selected pen.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Lines are drawn in the selected pen up to, not including, their end point.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);

// The one-pixel bevels of buttons and list items.
inline constexpr UINT BDR_RAISEDOUTER = 0x1;
inline constexpr UINT BDR_SUNKENOUTER = 0x2;
inline constexpr UINT BF_LEFT = 0x1;
inline constexpr UINT BF_TOP = 0x2;
inline constexpr UINT BF_RIGHT = 0x4;
inline constexpr UINT BF_BOTTOM = 0x8;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

// Copies. Only SRCCOPY is supported; StretchBlt and TransparentImage scale by nearest pixel
// (each destination pixel takes the source pixel under its centre) and need positive sizes.
inline constexpr DWORD SRCCOPY = 0x00CC0020u;
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// A stretching copy that leaves the destination alone wherever the source pixel is the key colour.
BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF transparentColour);
