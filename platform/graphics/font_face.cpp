// FreeType behind FontFace. The face file is read once into memory; every font opens its own
// FreeType face on those bytes at its own size. FreeType calls on one library are serialised.

#include "platform/graphics/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/screen/screen.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace {

constexpr char kDefaultFamily[] = "WenQuanYi Micro Hei";
// Where Debian's fonts-wqy-microhei puts it, for a system whose fontconfig does not know it.
constexpr char kPackagedFaceFile[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr LONG kBoldWeight = 600;
constexpr int kDefaultCellHeightPerUnit = 13;
constexpr int kScreenUnit = 240;  // pixels of the shorter screen side per layout unit

struct FaceFile {
  std::string path;
  int index = 0;
};

// Starts from the packaged path and replaces it only when fontconfig finds the very family asked
// for, so each failure on the way still returns a usable guess. Whether the file can be read is
// found out later, in SharedLibrary.
FaceFile FindDefaultFaceFile() {
  FaceFile found{kPackagedFaceFile, 0};
  if (!FcInit()) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kDefaultFamily));
  // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  // Fontconfig answers with its nearest font when the face is missing: take only the face itself.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(family)) == kDefaultFamily &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // A pattern without an index leaves 0, the first face in the file.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // `file` points into the matched pattern, so the path must be copied into the string before
    // the pattern is destroyed below.
    found = {reinterpret_cast<char*>(file), index};
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcFini();  // the face is read once; fontconfig is not needed again
  return found;
}

// The mutex guards the FreeType library, the faces opened on it and the glyph caches of all fonts.
// FreeType reads memory faces in place, so `bytes` must stay unchanged for as long as a face is
// open.
struct Library {
  std::mutex mutex;
  FT_Library library = nullptr;
  FaceFile file;
  std::vector<FT_Byte> bytes;  // empty when the face could not be read
};

// The first call does the loading, and the static initialiser makes concurrent first calls wait
// for it. The object is deliberately not deleted.
Library& SharedLibrary() {
  static Library* shared = [] {
    auto* made = new Library;  // faces may be released by statics at exit
    made->file = FindDefaultFaceFile();
    std::ifstream in(made->file.path, std::ios::binary);
    made->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // Either failure ends in the same state: empty bytes make Open return null, and the empty path
    // tells DefaultFaceFile's callers that there is no face.
    if (FT_Init_FreeType(&made->library) != 0 || made->bytes.empty()) {
      std::fprintf(stderr,
                   "skarlund: the default font face \"%s\" cannot be read from %s; text stays blank\n",
                   kDefaultFamily, made->file.path.c_str());
      made->bytes.clear();
      made->file.path.clear();
    }
    return made;
  }();
  return *shared;
}

// a * b / c rounded to nearest, for positive c.
long ScaleRounded(long a, long b, long c) { return (a * b * 2 + c) / (2 * c); }

}  // namespace

int DefaultFontCellHeight() {
  const ScreenSize screen = CurrentScreenSize();
  // A 480 x 800 screen gives 13 * (480 / 240) = 26. The division drops any remainder, and a screen
  // under 240 pixels still counts as one unit.
  return kDefaultCellHeightPerUnit * std::max(1, std::min(screen.width, screen.height) / kScreenUnit);
}

struct FontFace::Impl {
  FT_Face face = nullptr;
  bool monochrome = false;
  int boldStrength = 0;  // 26.6 pixels of widening, 0 for regular weight
  std::unordered_map<char32_t, Glyph> glyphs;

  Glyph Render(char32_t codePoint) const;
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Closing a face changes the shared library, so it needs the lock. The face is set here, because
// Open builds a FontFace only after the face has opened.
FontFace::~FontFace() {
  Library& shared = SharedLibrary();
  std::lock_guard lock(shared.mutex);
  FT_Done_Face(impl_->face);
}

const std::string& FontFace::DefaultFaceFile() { return SharedLibrary().file.path; }

std::shared_ptr<FontFace> FontFace::Open(const LOGFONTW& logFont) {
  Library& shared = SharedLibrary();
  // Held to the end of the function, as the calls below work on the shared library. Nothing called
  // from here may lock it again, since the mutex is not recursive.
  std::lock_guard lock(shared.mutex);
  if (shared.bytes.empty()) return nullptr;
  auto impl = std::make_unique<Impl>();
  if (FT_New_Memory_Face(shared.library, shared.bytes.data(), static_cast<FT_Long>(shared.bytes.size()),
                         shared.file.index, &impl->face) != 0) {
    return nullptr;
  }
  FT_Face face = impl->face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const long unitsPerEm = face->units_per_EM;
  // The OS/2 table's Windows ascent and descent define the cell when the face has that table;
  // otherwise the general ascender and descender do. The latter is normally negative, hence the
  // subtraction.
  const long ascentUnits = os2 ? os2->usWinAscent : face->ascender;
  const long cellUnits = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  const long averageWidthUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : unitsPerEm / 2;

  // A positive height is the whole cell, a negative one the em square (the character height).
  const long cellHeight = logFont.lfHeight == 0 ? DefaultFontCellHeight() : std::labs(logFont.lfHeight);
  // Sizes are in 1/64 pixel. With 2048 units per em and a cell of 2400 units, height 26 gives 1664
  // * 2048 / 2400 = 1420, an em of about 22 pixels; height -20 gives 1280 directly.
  const long emHeight64 = logFont.lfHeight < 0
                              ? cellHeight * 64
                              : std::max(1L, ScaleRounded(cellHeight * 64, unitsPerEm, cellUnits));
  // A positive width sets the average character width and so stretches the face horizontally; zero
  // or a negative one keeps its natural proportions.
  const long emWidth64 = logFont.lfWidth > 0
                             ? std::max(1L, ScaleRounded(logFont.lfWidth * 64, unitsPerEm, averageWidthUnits))
                             : emHeight64;
  // At 72 dots per inch a point is one pixel, so the sizes pass through as pixels. On failure the
  // face must be closed by hand, because Impl does not release it.
  if (FT_Set_Char_Size(face, emWidth64, emHeight64, 72, 72) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  impl->monochrome = logFont.lfQuality == NONANTIALIASED_QUALITY;
  // The widening is at least 64, one whole pixel; an em of 48 pixels gives 3072 / 24 = 128, two
  // pixels.
  if (logFont.lfWeight >= kBoldWeight) impl->boldStrength = std::max(64L, emHeight64 / 24);

  std::shared_ptr<FontFace> font(new FontFace(std::move(impl)));
  font->ascent_ = static_cast<int>(ScaleRounded(ascentUnits * emHeight64, 1, unitsPerEm * 64));
  // A positive height is returned exactly as requested, since recomputing it from the rounded em
  // size could be a pixel off.
  font->height_ = logFont.lfHeight > 0
                      ? static_cast<int>(cellHeight)
                      : static_cast<int>(ScaleRounded(cellUnits * emHeight64, 1, unitsPerEm * 64));
  return font;
}

// The lock covers the cache as well as the rendering, so Render must be called with it held. A
// glyph that fails to render is cached too and not tried again. The reference stays valid while
// the font lives, because later insertions into the map do not move its elements.
const FontFace::Glyph& FontFace::GlyphOf(char32_t codePoint) {
  Library& shared = SharedLibrary();
  std::lock_guard lock(shared.mutex);
  auto found = impl_->glyphs.find(codePoint);
  if (found == impl_->glyphs.end()) found = impl_->glyphs.emplace(codePoint, impl_->Render(codePoint)).first;
  return found->second;
}

FontFace::Glyph FontFace::Impl::Render(char32_t codePoint) const {
  Glyph glyph;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  const FT_Int32 target = monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
  // Embedded bitmaps are refused so that scalable glyphs arrive as outlines, which the widening
  // below needs. A failed load leaves an empty glyph with no advance.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | target) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  // The linear advance is in 1/65536 pixel, and adding half a pixel rounds it: 10.6 becomes 11.
  // Bold text adds its widening, rounded likewise. This is set before the later exits, so a glyph
  // that cannot be drawn still takes up its space.
  glyph.advance = static_cast<int>((slot->linearHoriAdvance + 0x8000) >> 16) + (boldStrength + 32) / 64;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
  // Widens only sideways, so bold text keeps the height and ascent of the regular weight.
  if (boldStrength > 0) FT_Outline_EmboldenXY(&slot->outline, boldStrength, 0);
  if (FT_Render_Glyph(slot, monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  // The bitmap belongs to FreeType's glyph slot and is replaced by the next load, so the pixels
  // are copied out.
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  for (int y = 0; y < glyph.rows; ++y) {
    // Rows are stepped by pitch, not by width, because they may be padded.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      // Monochrome rows hold eight pixels to a byte with the leftmost in the highest bit: x = 10
      // is bit 5 of byte 1. Ink becomes 255, so DrawGlyph treats both kinds of coverage alike.
      const bool monoInk = (row[x / 8] >> (7 - x % 8)) & 1;
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (monoInk ? 255 : 0) : row[x];
    }
  }
  return glyph;
}
