// Fonts, text colours, and measuring and drawing text in the selected font.

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/graphics/font_face.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/text/utf16.h"

namespace {

// A terminated text longer than this is taken only this far.
constexpr std::size_t kMaxTextUnits = 1 << 20;
// Put in place of the cut tail by EndWithEllipsis; its width counts against the room, so fewer of
// the line's own units are kept.
constexpr std::u16string_view kEllipsis = u"...";

// A null text gives an empty view whatever the length. A negative length means the text is
// terminated and gets measured; any other length is taken as given with no search for a
// terminator, so the caller must supply that many readable units.
std::u16string_view TextOf(LPCWSTR text, int length) {
  if (!text) return {};
  if (length < 0) return {text, WideLength(text, kMaxTextUnits)};
  return {text, static_cast<std::size_t>(length)};
}

// The code point starting at unit i, and the units it takes; a lone surrogate stands for itself.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
  const char16_t unit = text[i];
  // The bound is checked before unit i + 1 is read, so a high surrogate at the very end falls
  // through and counts as one unit.
  if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] < 0xE000) {
    // For the units D83D DE00: 0x3D << 10 is 0xF400, the low half adds 0x200, and with 0x10000 the
    // result is 0x1F600.
    return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
  }
  return {unit, 1};
}

// The face is borrowed, not owned by the caller. Null means no font is selected or the font has no
// face; measuring then yields zero widths and DrawTextW draws nothing.
FontFace* FaceOf(const DeviceContext& dc) {
  Font* font = dc.Selected<Font>(ObjectKind::kFont);
  return font ? font->Face() : nullptr;
}

// The width up to the end of each unit of the text (a surrogate pair's width lands on its second
// unit).
std::vector<int> PartialWidths(FontFace* face, std::u16string_view text) {
  // The result has one entry for each UTF-16 unit, not for each code point, so callers can index
  // it by text position. Without a face the entries stay 0.
  std::vector<int> widths(text.size(), 0);
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto [codePoint, units] = CodePointAt(text, i);
    if (face) width += face->GlyphOf(codePoint).advance;
    // Both units of a pair get the total that includes the pair: a 7-pixel letter followed by a
    // 12-pixel pair gives 7, 19, 19.
    for (std::size_t k = 0; k < units; ++k) widths[i + k] = width;
    i += units;
  }
  return widths;
}

int TextWidth(FontFace* face, std::u16string_view text) {
  const std::vector<int> widths = PartialWidths(face, text);
  return widths.empty() ? 0 : widths.back();
}

// One line as drawn: its text, and the unit to underline (a "&" prefix), if any.
struct Line {
  std::u16string text;
  std::size_t underlined = std::u16string::npos;
};

// "&Save" becomes "Save" with unit 0 underlined, and "A&&B" becomes "A&B" with no underline. A "&"
// at the very end has nothing to mark and is kept as text. With several prefixes the last one
// wins.
Line WithoutPrefixes(std::u16string_view text) {
  Line line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      // The index is taken before the unit is appended, so it refers to the stripped text that
      // DrawLine walks, not to the source text.
      if (text[i] != u'&') line.underlined = line.text.size();
    }
    line.text += text[i];
  }
  return line;
}

// "a\r\nb\n" gives "a", "b" and an empty third line, which still counts towards the text height.
// Empty text gives one empty line, so the result has at least one entry. With DT_SINGLELINE the
// line breaks stay in the text as ordinary characters.
std::vector<Line> SplitLines(std::u16string_view text, UINT format) {
  std::vector<std::u16string_view> pieces;
  if (format & DT_SINGLELINE) {
    pieces.push_back(text);
  } else {
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find(u'\n', start);
      std::u16string_view piece = text.substr(start, end == text.npos ? text.npos : end - start);
      if (!piece.empty() && piece.back() == u'\r') piece.remove_suffix(1);
      pieces.push_back(piece);
      if (end == text.npos) break;
      start = end + 1;
    }
  }
  std::vector<Line> lines;
  for (std::u16string_view piece : pieces) {
    // Each line gets its own copy of the text, which EndWithEllipsis may rewrite. Prefixes are
    // removed here, before measuring, so that a "&" takes up no width.
    lines.push_back((format & DT_NOPREFIX) ? Line{std::u16string(piece)} : WithoutPrefixes(piece));
  }
  return lines;
}

// Cuts a line that is wider than `room` so that it ends in "..." and fits.
void EndWithEllipsis(FontFace* face, Line& line, int room) {
  if (TextWidth(face, line.text) <= room) return;
  // With room 50, dots 12 wide and six units of 10, three units are kept: 30 + 12 fits and 40 + 12
  // does not. If the dots alone exceed the room, kept stays 0 and the line becomes just the dots.
  const int ellipsisWidth = TextWidth(face, kEllipsis);
  const std::vector<int> widths = PartialWidths(face, line.text);
  std::size_t kept = 0;
  // Both units of a surrogate pair share one width, so the cut never parts them.
  while (kept < widths.size() && widths[kept] + ellipsisWidth <= room) ++kept;
  line.text = line.text.substr(0, kept) + std::u16string(kEllipsis);
  // An underline on a unit that was cut away would otherwise land under a dot. A line without one
  // holds npos, which also passes this test and is set to itself.
  if (line.underlined >= kept) line.underlined = std::u16string::npos;
}

// Coverage runs from 0 (all under) to 255 (all over), and adding 127 rounds the division to
// nearest. A channel of 100 under 200 at coverage 128 gives 38427 / 255 = 150. Each channel
// returns to its own byte, and the top byte comes out 0.
COLORREF Blend(COLORREF under, COLORREF over, int coverage) {
  const auto channel = [&](int shift) {
    const int a = (under >> shift) & 0xFF;
    const int b = (over >> shift) & 0xFF;
    return static_cast<COLORREF>((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

// Draws a glyph with its pen position at (x, baseline), in DC coordinates, inside `clip`
// (surface coordinates).
void DrawGlyph(const DeviceContext& dc, const FontFace::Glyph& glyph, int x, int baseline, const RECT& clip) {
  // The tests against `clip` are the only bounds checks before the surface is accessed, so `clip`
  // must lie within the bitmap.
  Bitmap& surface = *dc.surface;
  const int left = x + glyph.left + dc.origin.x;
  // glyph.top counts upwards from the baseline while y grows downwards, hence the subtraction:
  // baseline 20 and top 9 put the first row at 11, before the origin is added.
  const int top = baseline - glyph.top + dc.origin.y;
  for (int row = 0; row < glyph.rows; ++row) {
    const int y = top + row;
    if (y < clip.top || y >= clip.bottom) continue;
    for (int column = 0; column < glyph.width; ++column) {
      const int coverage = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column];
      const int at = left + column;
      if (coverage == 0 || at < clip.left || at >= clip.right) continue;
      COLORREF& pixel = surface.At(at, y);
      pixel = coverage == 255 ? dc.textColour : Blend(pixel, dc.textColour, coverage);
    }
  }
}

// Fills a rectangle in DC coordinates, within `clip` (surface coordinates).
void FillInside(const DeviceContext& dc, RECT rect, const RECT& clip, COLORREF colour) {
  // The rectangle moves to surface coordinates to meet `clip`, then back again, because
  // FillDeviceRect is given DC coordinates. It is a by-value copy, so the caller's rectangle does
  // not change.
  OffsetRect(&rect, dc.origin.x, dc.origin.y);
  if (!IntersectRect(&rect, &rect, &clip)) return;
  OffsetRect(&rect, -dc.origin.x, -dc.origin.y);
  FillDeviceRect(dc, rect, colour);
}

// `at` is the top left corner of the line's cell, not the baseline. The background has to be
// filled first, or it would cover the glyphs, and the pen moves by the same advances that
// PartialWidths adds up, so the drawn line ends where it was measured to end.
void DrawLine(const DeviceContext& dc, FontFace& face, const Line& line, POINT at, const RECT& clip) {
  const std::vector<int> widths = PartialWidths(&face, line.text);
  const int width = widths.empty() ? 0 : widths.back();
  if (dc.backgroundMode == OPAQUE) {
    FillInside(dc, {at.x, at.y, at.x + width, at.y + face.Height()}, clip, dc.backgroundColour);
  }
  const int baseline = at.y + face.Ascent();
  int x = at.x;
  for (std::size_t i = 0; i < line.text.size();) {
    const auto [codePoint, units] = CodePointAt(line.text, i);
    const FontFace::Glyph& glyph = face.GlyphOf(codePoint);
    DrawGlyph(dc, glyph, x, baseline, clip);
    if (i == line.underlined) {
      // The underline is the single pixel row just below the baseline, as wide as the character's
      // advance.
      FillInside(dc, {x, baseline + 1, x + glyph.advance, baseline + 2}, clip, dc.textColour);
    }
    x += glyph.advance;
    i += units;
  }
}

}  // namespace

// Only a null description is refused. The face is not checked here, so a font that has none still
// gets a handle and shows up later as a null from FaceOf.
HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return reinterpret_cast<HFONT>(AddGdiObject(std::make_shared<Font>(*logFont)));
}

COLORREF SetTextColor(HDC dcHandle, COLORREF colour) {
  // Masking off the top byte keeps a stored colour from being equal to CLR_INVALID, which callers
  // take as failure.
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->textColour, colour & 0xFFFFFFu);
}

COLORREF SetBkColor(HDC dcHandle, COLORREF colour) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->backgroundColour, colour & 0xFFFFFFu);
}

int SetBkMode(HDC dcHandle, int mode) {
  auto dc = FindDeviceContext(dcHandle);
  // An unknown mode is refused and leaves the current one in place; 0 is the failure result,
  // distinct from both valid modes.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return std::exchange(dc->backgroundMode, mode);
}

BOOL GetTextExtentExPointW(HDC dcHandle, LPCWSTR text, int length, int maxExtent, int* fit,
                           int* partialWidths, SIZE* size) {
  auto dc = FindDeviceContext(dcHandle);
  // Null text is accepted only with length 0. `size` is required, while `fit` and `partialWidths`
  // may be null; the latter needs room for one int for each unit of the text.
  if (!dc || (!text && length != 0) || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontFace* face = FaceOf(*dc);
  const std::vector<int> widths = PartialWidths(face, TextOf(text, length));
  // Counts the units that end at or before maxExtent. With widths 7, 19, 19 an extent of 18 fits 1
  // unit and 19 fits 3, so a surrogate pair is not split. The search relies on the widths not
  // decreasing.
  if (fit) {
    *fit = static_cast<int>(std::upper_bound(widths.begin(), widths.end(), maxExtent) - widths.begin());
  }
  if (partialWidths) std::copy(widths.begin(), widths.end(), partialWidths);
  *size = {widths.empty() ? 0 : widths.back(), face ? face->Height() : 0};
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) {
  // The extent of 0 has no effect, since it is used only to compute `fit`.
  return GetTextExtentExPointW(dc, text, length, 0, nullptr, nullptr, size);
}

int DrawTextW(HDC dcHandle, LPCWSTR text, int length, RECT* rect, UINT format) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc || !rect || (!text && length != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FontFace* face = FaceOf(*dc);
  if (!face) return 0;
  std::vector<Line> lines = SplitLines(TextOf(text, length), format);
  const int room = rect->right - rect->left;
  // Shortening comes before measuring, so DT_CALCRECT reports the width of the shortened lines and
  // alignment uses it too.
  if (format & DT_END_ELLIPSIS) {
    for (Line& line : lines) EndWithEllipsis(face, line, room);
  }
  const int lineHeight = face->Height();
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  // Only the right and bottom sides change, and nothing is drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, TextWidth(face, line.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  int top = rect->top;
  // Vertical placement applies to a single line only, and DT_BOTTOM overrides DT_VCENTER. In a
  // rectangle from 10 to 40 with a line height of 13, centring starts at 10 + 17 / 2 = 18 and
  // bottom alignment at 27.
  if (lines.size() == 1 && (format & DT_VCENTER)) top += (rect->bottom - rect->top - lineHeight) / 2;
  if (lines.size() == 1 && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;
  const RECT clip = (format & DT_NOCLIP) ? dc->clip : dc->ToDrawable(*rect);
  for (const Line& line : lines) {
    const int width = TextWidth(face, line.text);
    int left = rect->left;
    // A line wider than the room gets a negative shift and sticks out on both sides. DT_RIGHT
    // replaces this result when both flags are set.
    if (format & DT_CENTER) left += (room - width) / 2;
    if (format & DT_RIGHT) left = rect->right - width;
    DrawLine(*dc, *face, line, {left, top}, clip);
    top += lineHeight;
  }
  return textHeight;
}
