// The skin's pictures other than glyphs: flat keys with a soft shadow on a dark panel, icons
// drawn as strokes or short words in the device's face.

#include "tools/skingen/skin_pictures.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr LONG kIconWeight = 600;

// Points of a cell in units, for painters that think in the layout's units.
struct Units {
  RECT cell;
  int u;
  double X(double units) const { return cell.left + units * u; }
  double Y(double units) const { return cell.top + units * u; }
  double W(double units) const { return units * u; }
  RECT Box(double left, double top, double right, double bottom) const {
    return {static_cast<LONG>(X(left)), static_cast<LONG>(Y(top)), static_cast<LONG>(X(right)),
            static_cast<LONG>(Y(bottom))};
  }
};

enum class Direction { kLeft, kUp, kRight, kDown };

// An arrow of length units centred at (cx, cy), in strokes of width units.
void Arrow(Canvas& canvas, const Units& at, double cx, double cy, double length, Direction direction,
           COLORREF ink) {
  const double half = length / 2, head = length * 0.38, width = 1.6;
  const auto point = [&](double along, double across) -> std::array<double, 2> {
    switch (direction) {
      case Direction::kLeft:
        return {at.X(cx - along), at.Y(cy + across)};
      case Direction::kRight:
        return {at.X(cx + along), at.Y(cy + across)};
      case Direction::kUp:
        return {at.X(cx + across), at.Y(cy - along)};
      case Direction::kDown:
        return {at.X(cx + across), at.Y(cy + along)};
    }
    return {};
  };
  const auto line = [&](std::array<double, 2> a, std::array<double, 2> b) {
    canvas.Stroke(a[0], a[1], b[0], b[1], at.W(width), ink);
  };
  line(point(-half, 0), point(half, 0));
  line(point(half, 0), point(half - head, -head));
  line(point(half, 0), point(half - head, head));
}

// The return arrow: down from the top right, then left.
void EnterArrow(Canvas& canvas, const Units& at, double cx, double cy, double size, COLORREF ink) {
  const double right = cx + size / 2, left = cx - size / 2, top = cy - size * 0.4, bottom = cy + size * 0.2;
  canvas.Stroke(at.X(right), at.Y(top), at.X(right), at.Y(bottom), at.W(1.6), ink);
  Arrow(canvas, at, cx, bottom, right - left, Direction::kLeft, ink);
}

// The backspace key's picture: a tag pointing left with a cross in it.
void BackspaceTag(Canvas& canvas, const Units& at, double cx, double cy, double width, double height,
                  COLORREF ink, COLORREF hole) {
  const double left = cx - width / 2, right = cx + width / 2, top = cy - height / 2, bottom = cy + height / 2;
  const double tip = left + height / 2;
  canvas.FillTriangle(at.X(left), at.Y(cy), at.X(tip), at.Y(top), at.X(tip), at.Y(bottom), ink);
  canvas.FillRoundRect(at.X(tip - 0.2), at.Y(top), at.X(right), at.Y(bottom), at.W(1.5), ink);
  const double c = tip + (right - tip) / 2 - 0.5, r = height * 0.22;
  canvas.Stroke(at.X(c - r), at.Y(cy - r), at.X(c + r), at.Y(cy + r), at.W(1.4), hole);
  canvas.Stroke(at.X(c - r), at.Y(cy + r), at.X(c + r), at.Y(cy - r), at.W(1.4), hole);
}

// The space bar's picture: a wide bracket open at the top.
void SpaceBracket(Canvas& canvas, const Units& at, double cx, double cy, double width, COLORREF ink) {
  const double left = cx - width / 2, right = cx + width / 2, bottom = cy + 2.5, top = cy - 0.5;
  canvas.Stroke(at.X(left), at.Y(top), at.X(left), at.Y(bottom), at.W(1.6), ink);
  canvas.Stroke(at.X(left), at.Y(bottom), at.X(right), at.Y(bottom), at.W(1.6), ink);
  canvas.Stroke(at.X(right), at.Y(bottom), at.X(right), at.Y(top), at.W(1.6), ink);
}

constexpr double kLeastWordUnits = 9;

// A word centred in a box of the cell, as large as it fits up to height units; a long one
// ("www.*.com") keeps a readable height and is narrowed instead.
void Word(Canvas& canvas, const Units& at, const RECT& box, std::u16string_view text, double height,
          COLORREF ink, COLORREF surface) {
  PaintFittedText(canvas, box, text, static_cast<int>(height * at.u), kIconWeight, ink, surface,
                  static_cast<int>(kLeastWordUnits * at.u));
}

}  // namespace

void PaintSymbolIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context) {
  const SkinPalette& colours = context.palette;
  const COLORREF surface = colours["key"];
  for (const IconCell& icon : context.glyphs.Icons()) {
    if (icon.cell >= image.cells) continue;
    const RECT cell = CellRect(image, icon.cell);
    const Units at{cell, context.unit};
    // Keys copy 40u x 18u from (u, u); the last unit of the cell stays clear for its neighbour.
    const RECT box = at.Box(3, 2, 37, 18);
    const std::string_view name = icon.name;
    const COLORREF ink = name == "enter-idle"  ? colours["ink-secondary"]
                         : name == "selecting" ? colours["picked"]
                                               : colours["ink"];
    static const std::array<std::pair<std::string_view, std::u16string_view>, 16> words{{
        {"http", u"http://"},
        {"www", u"www."},
        {"dot-com", u".com"},
        {"dot-net", u".net"},
        {"www-dot-com", u"www.*.com"},
        {"delete", u"Del"},
        {"page-up", u"PgUp"},
        {"page-down", u"PgDn"},
        {"copy", u"Copy"},
        {"select-all", u"All"},
        {"select", u"Select"},
        {"selecting", u"Select"},
        {"paste", u"Paste"},
        {"home", u"Home"},
        {"end", u"End"},
        {"cut", u"Cut"},
    }};
    bool drawn = false;
    for (const auto& [word, text] : words) {
      if (word == name) {
        Word(canvas, at, box, text, 11, ink, surface);
        drawn = true;
      }
    }
    if (drawn) continue;
    if (name == "up") Arrow(canvas, at, 20, 10, 12, Direction::kUp, ink);
    if (name == "down") Arrow(canvas, at, 20, 10, 12, Direction::kDown, ink);
    if (name == "left") Arrow(canvas, at, 20, 10, 14, Direction::kLeft, ink);
    if (name == "right") Arrow(canvas, at, 20, 10, 14, Direction::kRight, ink);
    if (name == "enter" || name == "enter-idle") EnterArrow(canvas, at, 20, 10, 14, ink);
    if (name == "long-backspace") BackspaceTag(canvas, at, 20, 10, 20, 12, ink, surface);
    if (name == "web-text") Word(canvas, at, box, u"web", 11, ink, surface);
    if (name == "stroke-cell-8") Word(canvas, at, box, u"*", 16, ink, surface);
    if (name == "stroke-cell-13") Word(canvas, at, box, u"'", 16, ink, surface);
  }
}

void PaintElements(Canvas& canvas, const SkinImage& image, const SkinContext& context) {
  const SkinPalette& colours = context.palette;
  const auto cell = [&](int index) { return Units{CellRect(image, index), context.unit}; };
  // Space: on with automatic spacing, quieter without it, faint where a pad's space cannot add one.
  SpaceBracket(canvas, cell(0), 20, 10, 18, colours["ink"]);
  canvas.FillDisc(cell(0).X(29.5), cell(0).Y(6), cell(0).W(1.5), colours["accent-top"]);
  SpaceBracket(canvas, cell(1), 20, 10, 18, colours["ink"]);
  SpaceBracket(canvas, cell(2), 20, 10, 18, colours["ink-secondary"]);
  // Backspace: with prediction on, off, and while candidates are offered.
  const COLORREF hole = colours["function-key"];
  BackspaceTag(canvas, cell(3), 20, 12, 20, 13, colours["ink"], hole);
  BackspaceTag(canvas, cell(4), 20, 12, 20, 13, colours["ink-secondary"], hole);
  BackspaceTag(canvas, cell(5), 20, 12, 20, 13, colours["accent-top"], hole);
}

void PaintFunctionIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context, bool current) {
  const SkinPalette& colours = context.palette;
  const COLORREF ink = current ? colours["ink"] : colours["ink-secondary"];
  const COLORREF surface = current ? colours["function-key-current"] : colours["function-key"];
  const Units keyboard{CellRect(image, 0), context.unit};
  // 0 the keyboard: a key cap with three rows of keys.
  canvas.FillRoundRect(keyboard.X(9), keyboard.Y(6), keyboard.X(31), keyboard.Y(19), keyboard.W(2.5), ink);
  canvas.FillRoundRect(keyboard.X(10.5), keyboard.Y(7.5), keyboard.X(29.5), keyboard.Y(17.5), keyboard.W(1.5),
                       surface);
  for (int row = 0; row < 2; ++row) {
    for (int key = 0; key < 5; ++key) {
      canvas.FillRoundRect(keyboard.X(12 + key * 3.4), keyboard.Y(9 + row * 3), keyboard.X(14 + key * 3.4),
                           keyboard.Y(11 + row * 3), keyboard.W(0.5), ink);
    }
  }
  canvas.FillRoundRect(keyboard.X(15), keyboard.Y(15), keyboard.X(25), keyboard.Y(16.5), keyboard.W(0.5),
                       ink);
  // 1 the number pad, 2 the symbol pad, 3 the editing pad.
  const std::array<std::u16string_view, 3> words{u"123", u"#+=", u"I"};
  for (int mode = 1; mode <= 3; ++mode) {
    const Units at{CellRect(image, mode), context.unit};
    Word(canvas, at, at.Box(8, 4, 32, 20), words[mode - 1], mode == 3 ? 15 : 12, ink, surface);
  }
  const Units edit{CellRect(image, 3), context.unit};
  Arrow(canvas, edit, 11, 12, 7, Direction::kLeft, ink);
  Arrow(canvas, edit, 29, 12, 7, Direction::kRight, ink);
  // 4 the options: three sliders.
  const Units options{CellRect(image, 4), context.unit};
  for (int line = 0; line < 3; ++line) {
    const double y = 7.5 + line * 4.5, knob = line == 1 ? 24 : 16;
    canvas.Stroke(options.X(11), options.Y(y), options.X(29), options.Y(y), options.W(1.4), ink);
    canvas.FillDisc(options.X(knob), options.Y(y), options.W(2.2), ink);
  }
}

void PaintToolbarBackgrounds(Canvas& canvas, const SkinImage& /*image*/, const SkinContext& context) {
  // The buttons' icons carry the buttons themselves: a background stretched to the wider buttons
  // of landscape would show a second edge around them.
  canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, context.palette["panel"]);
}

namespace {

// A toolbar or language button: it is copied over its background whole, so it carries the button.
Units ToolbarButton(Canvas& canvas, const SkinImage& image, const SkinContext& context, int index,
                    COLORREF button) {
  const RECT cell = CellRect(image, index);
  const Units at{cell, context.unit};
  canvas.Fill(cell, context.palette["panel"]);
  canvas.FillRoundRect(at.X(1), at.Y(1), at.X(41), at.Y(20), at.W(3), button);
  return at;
}

}  // namespace

void PaintToolbarIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context) {
  const SkinPalette& colours = context.palette;
  // The buttons that show a word, and the colour of each.
  static constexpr struct {
    int cell;
    std::u16string_view word;
    const char* colour;
  } kWords[] = {
      {4, u"Abc", "ink"},     {5, u"Abc", "ink-secondary"},
      {7, u"Undo", "ink"},    {8, u"Redo", "ink"},
      {9, u"Clear", "ink"},   {10, u"All", "ink"},
      {12, u"#@", "ink"},     {13, u"Pin", "ink-secondary"},
      {14, u"Pin", "picked"}, {18, u"AM", "ink"},
      {19, u"PM", "ink"},     {20, u"hrs", "ink"},
      {21, u"min", "ink"},
  };
  const COLORREF ink = colours["ink"], onAccent = colours["ink-on-accent"];
  for (int index = 0; index < image.cells; ++index) {
    const bool accented = index == 15 || index == 17;
    const COLORREF button = accented ? colours["accent"] : colours["function-key"];
    const Units at = ToolbarButton(canvas, image, context, index, button);
    for (const auto& word : kWords) {
      if (word.cell == index)
        Word(canvas, at, at.Box(5, 3, 37, 18), word.word, 11, colours[word.colour], button);
    }
    switch (index) {
      case 0:
        Arrow(canvas, at, 21, 10.5, 11, Direction::kUp, ink);
        break;
      case 1:  // caps lock: the shift arrow over a bar
        Arrow(canvas, at, 21, 9.5, 9, Direction::kUp, colours["picked"]);
        canvas.Stroke(at.X(16.5), at.Y(16), at.X(25.5), at.Y(16), at.W(1.6), colours["picked"]);
        break;
      case 2:
        Arrow(canvas, at, 21, 10.5, 12, Direction::kLeft, ink);
        break;
      case 3:
        Arrow(canvas, at, 21, 10.5, 12, Direction::kRight, ink);
        break;
      case 4:  // prediction on: its word underlined
        canvas.Stroke(at.X(13), at.Y(17), at.X(29), at.Y(17), at.W(1.2), colours["accent-top"]);
        break;
      case 11:
        canvas.FillDisc(at.X(21), at.Y(10.5), at.W(2), colours["ink-secondary"]);
        break;
      case 15:
        EnterArrow(canvas, at, 21, 10.5, 12, onAccent);
        break;
      case 17:
        Arrow(canvas, at, 21, 10.5, 12, Direction::kLeft, onAccent);
        break;
      default:
        break;
    }
  }
}

void PaintLanguageIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context) {
  // By language number: English, Chinese, French, German, Italian, Dutch, Russian, Spanish, Swedish;
  // then the Chinese input modes: wubi, strokes, pinyin.
  static constexpr std::array<std::u16string_view, 12> kNames{
      u"EN", u"中文", u"FR", u"DE", u"IT", u"NL", u"RU", u"ES", u"SV", u"五笔", u"笔画", u"拼音"};
  const COLORREF button = context.palette["function-key"];
  for (int index = 0; index < image.cells && index < static_cast<int>(kNames.size()); ++index) {
    const Units at = ToolbarButton(canvas, image, context, index, button);
    Word(canvas, at, at.Box(6, 3, 36, 18), kNames[static_cast<std::size_t>(index)], 12,
         context.palette["ink"], button);
  }
}

void PaintPageTurnArrows(Canvas& canvas, const SkinImage& image, const SkinContext& context) {
  const COLORREF ink = context.palette["ink"];
  const Units up{CellRect(image, 0), context.unit}, down{CellRect(image, 1), context.unit};
  canvas.FillTriangle(up.X(5), up.Y(15), up.X(11), up.Y(7), up.X(17), up.Y(15), ink);
  canvas.FillTriangle(down.X(5), down.Y(7), down.X(11), down.Y(15), down.X(17), down.Y(7), ink);
}

void PaintCheckBox(Canvas& canvas, const SkinContext& context, bool checked) {
  const SkinPalette& colours = context.palette;
  const RECT all{0, 0, canvas.Width(), canvas.Height()};
  const Units at{all, context.unit};
  if (checked) {
    canvas.FillRoundRect(at.X(1.5), at.Y(1.5), at.X(15.5), at.Y(15.5), at.W(3), colours["accent"]);
    canvas.Stroke(at.X(4.5), at.Y(8.5), at.X(7.5), at.Y(11.5), at.W(1.8), colours["ink-on-accent"]);
    canvas.Stroke(at.X(7.5), at.Y(11.5), at.X(12.5), at.Y(5.5), at.W(1.8), colours["ink-on-accent"]);
  } else {
    canvas.FillRoundRect(at.X(1.5), at.Y(1.5), at.X(15.5), at.Y(15.5), at.W(3), colours["ink-secondary"]);
    canvas.FillRoundRect(at.X(3), at.Y(3), at.X(14), at.Y(14), at.W(1.8), colours["candidate"]);
  }
}

void PaintMoreButton(Canvas& canvas, const SkinContext& context) {
  const SkinPalette& colours = context.palette;
  const RECT all{0, 0, canvas.Width(), canvas.Height()};
  const Units at{all, context.unit};
  canvas.FillRoundRect(at.X(3), at.Y(4), at.X(41), at.Y(27), at.W(5), colours["accent"]);
  for (int dot = 0; dot < 3; ++dot)
    canvas.FillDisc(at.X(15 + dot * 7), at.Y(15.5), at.W(2), colours["ink-on-accent"]);
}

void PaintColours(Canvas& canvas, const SkinContext& context) {
  const SkinPalette& colours = context.palette;
  // (0,0) demoted candidates, (0,1) panel, (1,0) text, (1,1) button, (2,0) next-word candidates,
  // (2,1) highlighted text, (3,0) and (3,1) the candidates' colours.
  const std::array<std::array<const char*, 4>, 2> rows{{
      {"demoted", "text", "next-word", "candidate"},
      {"panel", "button", "highlight-text", "candidate-default"},
  }};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) SetPixel(canvas.Dc(), x, y, colours[rows[y][x]]);
  }
}

void PaintKeyFace(Canvas& canvas, const SkinContext& context, COLORREF face, COLORREF top) {
  const SkinPalette& colours = context.palette;
  const double u = context.unit, right = canvas.Width(), bottom = canvas.Height();
  canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, colours["panel"]);
  // A soft shadow one unit below, the face, and its lit top edge.
  canvas.FillRoundRect(2 * u, 3 * u, right - 2 * u, bottom - 1.5 * u, 4 * u, colours["key-edge"]);
  canvas.FillRoundRect(2 * u, 2 * u, right - 2 * u, bottom - 2.5 * u, 4 * u, top);
  canvas.FillRoundRect(2 * u, 2 * u + std::max(1.0, u / 2), right - 2 * u, bottom - 2.5 * u, 4 * u, face);
}

void PaintFunctionKey(Canvas& canvas, const SkinContext& context, bool current) {
  const SkinPalette& colours = context.palette;
  const double u = context.unit, right = canvas.Width(), bottom = canvas.Height();
  canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, colours["panel"]);
  canvas.FillRoundRect(1.5 * u, 1.5 * u, right - 1.5 * u, bottom - 1.5 * u, 3 * u,
                       current ? colours["function-key-current"] : colours["function-key"]);
  // The key of the panel on top is underlined in the accent colour.
  if (current)
    canvas.FillRoundRect(11 * u, bottom - 3.5 * u, right - 11 * u, bottom - 2 * u, u, colours["accent-top"]);
}

void PaintBackspaceBackground(Canvas& canvas, const SkinContext& context) {
  PaintFunctionKey(canvas, context, false);
}

void PaintUndoButton(Canvas& canvas, const SkinContext& context) {
  const SkinPalette& colours = context.palette;
  const RECT all{0, 0, canvas.Width(), canvas.Height()};
  const Units at{all, context.unit};
  canvas.Fill(all, colours["panel"]);
  canvas.FillRoundRect(at.X(1), at.Y(1), at.X(27), at.Y(27), at.W(6), colours["function-key-current"]);
  // A curved arrow back: the arc as short strokes, its head at the left.
  const double cx = 14, cy = 15, r = 6.5;
  constexpr double kPi = 3.14159265358979;
  for (int step = 0; step < 12; ++step) {
    const double a0 = kPi * (1.0 + step / 12.0), a1 = kPi * (1.0 + (step + 1) / 12.0);
    canvas.Stroke(at.X(cx + r * std::cos(a0)), at.Y(cy + r * std::sin(a0)), at.X(cx + r * std::cos(a1)),
                  at.Y(cy + r * std::sin(a1)), at.W(1.8), colours["ink"]);
  }
  canvas.FillTriangle(at.X(cx - r - 3.5), at.Y(cy - 1), at.X(cx - r + 3.5), at.Y(cy - 1), at.X(cx - r),
                      at.Y(cy + 4), colours["ink"]);
}
