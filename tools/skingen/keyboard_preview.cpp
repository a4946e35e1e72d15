/*
 * Composes a sample keyboard from the painted skin images, so that they can be judged together.
 * Preview works in skin units and turns them into sheet pixels through P, X and Y as it draws.
 * Backgrounds are stretched over the keys first, then glyphs and icons go on top, so the order
 * within a key matters. Images are looked up by path, and a missing one leaves its place undrawn.
 */
#include "tools/skingen/keyboard_preview.h"

#include <string>
#include <string_view>

namespace {

// The portrait keyboard of the "normal" size, in units.
constexpr int kColumn = 48;
// Six narrow columns are as wide as five normal ones, 240 units, so the candidate bar lines up
// with the rows below.
constexpr int kNarrowColumn = 40;
constexpr int kRow = 36;
// Two units less than a row, which leaves a strip of panel under the candidate bar.
constexpr int kKeyHeight = 34;
constexpr int kToolbarHeight = 26;
constexpr int kRows = 5;  // candidate bar, two key rows, a row of special keys, the toolbar

// Keeps references to the sheet, images and context, so it must not outlive the call that supplies
// them.
class Preview {
 public:
  Preview(Canvas& sheet, int x, int y, const std::vector<PaintedImage>& images, const SkinContext& context)
      : sheet_(sheet), x_(x), y_(y), images_(images), context_(context), u_(context.unit) {}

  void Paint() {
    CandidateBar(0);
    QwertyRow(kRow);
    PhonePadRow(2 * kRow);
    SpecialRow(3 * kRow);
    Toolbar(4 * kRow);
  }

 private:
  // Compares against the relative path, folder included, and returns a pointer into the caller's
  // vector, or null when nothing matches.
  const PaintedImage* Find(std::string_view path) const {
    for (const PaintedImage& image : images_) {
      if (image.image.RelativePath() == path) return &image;
    }
    return nullptr;
  }
  // Stretches the region {sx, sy, sw, sh} (units) of an opaque image over a key (units).
  void Stretch(std::string_view path, double sx, double sw, double sh, double left, double top, double width,
               double height) {
    // Source and target are both multiplied by the context's unit, so the images must have been
    // painted at that same unit. The region is taken from the top of the image.
    if (const PaintedImage* image = Find(path)) {
      StretchBlt(sheet_.Dc(), X(left), Y(top), P(width), P(height), image->canvas->Dc(), P(sx), 0, P(sw),
                 P(sh), SRCCOPY);
    }
  }
  // Copies a keyed cell region at its own size.
  void Keyed(std::string_view path, double sx, double sy, double sw, double sh, double left, double top) {
    if (const PaintedImage* image = Find(path)) {
      TransparentImage(sheet_.Dc(), X(left), Y(top), P(sw), P(sh), image->canvas->Dc(), P(sx), P(sy), P(sw),
                       P(sh), image->key);
    }
  }
  // A character without a glyph falls back to cell 0, so the strip offset stays valid.
  int Glyph(char16_t character) const { return context_.glyphs.GlyphOf(character).value_or(0); }

  void CandidateBar(double top) {
    for (int mode = 0; mode < 5; ++mode) {
      // The first mode is shown as selected, to bring the highlighted images into the picture.
      const bool current = mode == 0;
      const double left = mode * kNarrowColumn;
      Stretch(current ? "top_highlight.png" : "top_normal.png", 0, 34, 20, left, top, kNarrowColumn,
              kKeyHeight);
      // Centres a 24-unit icon in the 34-unit key, 5 units down.
      Keyed(current ? "toph.png" : "topelem.png", mode * 40, 0, 40, 24, left, top + (kKeyHeight - 24) / 2.0);
    }
    Stretch("bk_bk.png", 0, 38, 32, 200, top, 40, kKeyHeight);
    Keyed("elements.png", 3 * 40, 0, 40, 24, 200, top + (kKeyHeight - 24) / 2.0);
  }

  void QwertyRow(double top) {
    const std::u16string_view letters = u"qwertyuiop", symbols = u"1234567890";
    for (std::size_t i = 0; i < letters.size(); ++i) {
      // Ten keys of half a column, 24 units, fill the 240-unit width.
      const double left = static_cast<double>(i) * kColumn / 2;
      // The fourth key, r, is drawn pressed so that the effect background and highlighted glyphs
      // appear too.
      const bool pressed = i == 3;
      Stretch(pressed ? "normal/effect.png" : "normal/btn1.png", 0, kColumn / 2, kRow, left, top, kColumn / 2,
              kRow);
      // Glyph cells are 15 units wide here and 8 in the symbol strip below, so the glyph number
      // times that width is the cell's left edge.
      Keyed(pressed ? "highlight.png" : "style1.png", Glyph(letters[i]) * 15, 0, 15, 20, left + 5, top + 2);
      Keyed("style2.png", Glyph(symbols[i]) * 8, 0, 8, 12, left + 9, top + 22);
    }
  }

  void PhonePadRow(double top) {
    const std::u16string_view groups[] = {u"abc", u"def", u"ghi", u"jkl", u"mno"};
    for (int key = 0; key < 5; ++key) {
      const double left = key * kColumn;
      Stretch("normal/btn2.png", 0, kColumn, kRow, left, top, kColumn, kRow);
      double x = left + 6;
      for (char16_t letter : groups[key]) {
        // Trims the 15-unit cell to its inner 12 units. The letters advance by 11, so neighbours
        // overlap by one unit, which the key colour leaves see-through.
        Keyed("style1.png", Glyph(letter) * 15 + 1, 1, 12, 18, x, top + 4);
        x += 11;
      }
      // The digits run on from 2: key 0 carries abc and 2, key 4 carries mno and 6.
      Keyed("style2.png", Glyph(static_cast<char16_t>(u'2' + key)) * 8, 0, 8, 12,
            left + (kColumn - 8) / 2.0 - 1, top + 22);
    }
  }

  void SpecialRow(double top) {
    Stretch("normal/btn2.png", 0, kColumn, kRow, 0, top, kColumn, kRow);
    Keyed("sym_special.png", 25 * 40 + 1, 1, 40, 18, 4, top + 4);
    // The space key covers two columns, 48 to 144, which makes the row five columns wide. Its
    // 40-unit icon starts at 76, centred on 96.
    Stretch("normal/space.png", 0, kColumn, kRow, kColumn, top, 2 * kColumn, kRow);
    Keyed("elements.png", 0, 0, 40, 24, kColumn + kColumn - 20, top + (kRow - 24) / 2.0);
    Stretch("normal/effect2.png", 0, kColumn, kRow, 3 * kColumn, top, kColumn, kRow);
    Keyed("highlight.png", Glyph(u'?') * 15, 0, 15, 20, 3 * kColumn + (kColumn - 15) / 2.0, top + 8);
    Stretch("normal/btn2.png", 0, kColumn, kRow, 4 * kColumn, top, kColumn, kRow);
    Keyed("sym_special.png", 27 * 40 + 1, 1, 40, 18, 4 * kColumn + 4, top + 4);
  }

  void Toolbar(double top) {
    // icon is the cell in the named strip and back the cell in tl_bk.png. The last button takes
    // the second background.
    const struct {
      const char* icons;
      int icon;
      int back;
    } buttons[] = {{"tl_itms.png", 0, 0},
                   {"tl_itms.png", 4, 0},
                   {"lang.png", 0, 0},
                   {"tl_itms.png", 3, 0},
                   {"tl_itms.png", 15, 1}};
    for (int index = 0; index < 5; ++index) {
      const double left = index * kColumn;
      Stretch("tl_bk.png", buttons[index].back * 48, 48, 23, left, top, kColumn, kToolbarHeight);
      // Icons are copied as opaque blocks, background included. 42 x 21 in a 48 x 26 button leaves
      // margins of 3 and 2.5 units.
      Stretch(buttons[index].icons, buttons[index].icon * 42, 42, 21, left + 3, top + 2.5, 42, 21);
    }
  }

  // Fractions of a pixel are dropped after scaling: 2.5 units are 2 pixels at unit 1 and 5 at unit
  // 2.
  int P(double units) const { return static_cast<int>(units * u_); }
  int X(double units) const { return x_ + P(units); }
  int Y(double units) const { return y_ + P(units); }

  Canvas& sheet_;
  int x_;
  int y_;
  const std::vector<PaintedImage>& images_;
  const SkinContext& context_;
  int u_;
};

}  // namespace

// Four full rows and the lower toolbar, 170 units, or 340 pixels at unit 2. This must agree with
// the row offsets in Paint, since the contact sheet starts its images below this height.
int KeyboardPreviewHeight(int unit) { return (kRows - 1) * kRow * unit + kToolbarHeight * unit; }

void PaintKeyboardPreview(Canvas& sheet, int x, int y, const std::vector<PaintedImage>& images,
                          const SkinContext& context) {
  Preview(sheet, x, y, images, context).Paint();
}
