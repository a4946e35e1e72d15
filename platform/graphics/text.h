#pragma once
// Text: fonts of the device's default face (rendered with FreeType), text colours and the
// measuring and drawing of text on a device context. Widths come from the face's unhinted
// advances, so a given font file always measures the same.

#include "platform/graphics/gdi.h"

inline constexpr int LF_FACESIZE = 32;
struct LOGFONTW {
  LONG lfHeight;  // > 0 cell height, < 0 character height, 0 the default size (pixels)
  LONG lfWidth;   // average character width; 0 keeps the face's proportions
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;  // 0 or 400 normal; 600 and more draw bold
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;

// Every font uses the device's one face, which covers Latin, Cyrillic and Chinese; a face name is
// accepted and ignored. Escapement, orientation, italic, underline and strike-out are not drawn.
HFONT CreateFontIndirectW(const LOGFONTW* logFont);

// Each returns the previous value (CLR_INVALID or 0 for a bad device context).
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);

// Length -1 means a terminated text.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size);
// Also the number of characters that fit in maxExtent (when fit is given) and the width up to the
// end of each character (when partialWidths is given, one entry per character).
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, int* fit, int* partialWidths,
                           SIZE* size);

inline constexpr UINT DT_TOP = 0x0;
inline constexpr UINT DT_LEFT = 0x0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4;
inline constexpr UINT DT_BOTTOM = 0x8;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_CALCRECT = 0x400;
inline constexpr UINT DT_NOPREFIX = 0x800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
// Draws in the selected font, text colour and, when the mode is OPAQUE, on the background colour.
// Lines break at "\n" (or "\r\n") unless DT_SINGLELINE; DT_VCENTER and DT_BOTTOM place a text of
// one line. Without DT_NOPREFIX "&x" underlines x and "&&" shows "&". DT_END_ELLIPSIS ends a line
// too wide for the rectangle with "...". DT_CALCRECT draws nothing and sets the rectangle's right
// and bottom to the text's extent. Returns the height of the text, 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
