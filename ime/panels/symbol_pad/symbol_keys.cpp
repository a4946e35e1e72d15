/*
 * Gives character, web text and pair keys their faces, and web text keys their action. A web text
 * key holds a tap key for its picture and a send key for its text; OnAction either returns the
 * send key or passes it to the host itself. A pair key is built without a tap key and paints its
 * own row of glyphs from the skin's strip.
 */
#include "ime/panels/symbol_pad/symbol_keys.h"

#include <algorithm>

#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_text.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/skin_cache.h"

namespace {

constexpr std::uint16_t kFirstIconGlyph = 0xF000;
// "www.*.com" leaves the cursor after "com"; this many steps back put it after "*".
constexpr int kStepsBackToStar = 4;
// Pair glyphs overlap by this many units; the row of them starts this far right of centre.
constexpr int kPairOverlapUnits = 6;
constexpr int kPairShiftUnits = 4;

// The icon is 0xF000 plus the kind's value, so the order of the kinds fixes their pictures. A
// domain other than the default takes the custom glyph instead.
std::uint16_t WebTextGlyph(std::u16string_view text, WebTextKey::Kind kind) {
  if (kind == WebTextKey::kDomain && text != WebTextKey::kDefaultDomain)
    return WebTextKey::kCustomDomainGlyph;
  return static_cast<std::uint16_t>(kFirstIconGlyph + kind);
}

// The tap key only carries the picture; the send key types the text.
std::unique_ptr<KeyObject> PictureKey(std::u16string_view text, std::uint16_t glyph) {
  return std::make_unique<WordKey>(text, WordKey::kNoLearn, glyph);
}

}  // namespace

CharKey::CharKey(KeyboardHost* host, char16_t code, int cell, std::uint16_t glyph)
    : KeyButton(
          host, cell,
          [&] {
            // Only the label is normalised; the key keeps the code as given.
            const char16_t label = NormalizeKeyChar(code);
            return std::make_unique<LetterKey>(code, std::u16string_view(&label, 1), KeyFlags{}, glyph);
          }(),
          nullptr) {}

WebTextKey::WebTextKey(KeyboardHost* host, std::u16string_view text, int cell, Kind kind)
    : KeyButton(host, cell, PictureKey(text, WebTextGlyph(text, kind)), nullptr),
      send_(std::make_unique<MacroKey>(text)),
      kind_(kind) {}

int WebTextKey::KeyCode() { return elementcode::kWebTextKey; }

void WebTextKey::FollowDomainSetting() {
  const std::u16string_view domain = TextOf(ConfigStore::Instance()->WebText);
  if (TapKey()->Label() == domain) return;
  // Picture and send key change together, so that the glyph shown matches the text typed.
  ReplaceTapKey(PictureKey(domain, WebTextGlyph(domain, kind_)));
  send_ = std::make_unique<MacroKey>(domain);
  Invalidate();
}

KeyObject* WebTextKey::OnAction(int /*result*/, int /*argument*/) {
  switch (kind_) {
    case kDomain:
      // Comes before send_.get(), because a changed domain destroys the old send key.
      FollowDomainSetting();
      return send_.get();
    case kWwwDotCom:
      if (!IsEnabled()) return nullptr;
      host_->OnKey(send_.get(), 0, 0);
      for (int i = 0; i < kStepsBackToStar; ++i) host_->OnKey(&StaticKeys().webTextLeft, 0, 0);
      host_->OnKey(&StaticKeys().webTextSelectLeft, 0, 0);
      host_->OneShotFlags()[0] = 1;
      return nullptr;
    case kWww:
      host_->OnKey(send_.get(), 0, 0);
      host_->OneShotFlags()[0] = 1;
      return nullptr;
    default:
      return send_.get();
  }
}

PairKey::PairKey(KeyboardHost* host, std::u16string_view text, int cell,
                 const std::array<std::uint16_t, 4>& glyphs, int cursorMoves)
    : KeyButton(host, cell, std::unique_ptr<KeyObject>(), nullptr),
      send_(text),
      glyphs_(glyphs),
      cursorMoves_(cursorMoves) {}

int PairKey::KeyCode() { return elementcode::kPairKey; }

void PairKey::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  KeyCanvas canvas = BeginPaint(dc);
  SkinCache& skin = *SkinCache::Instance();
  HDC strip = skin.GlyphStrip();
  // Without a strip no glyph is drawn, but the canvas is still finished below.
  if (strip != nullptr) {
    const int u = ConfigStore::Instance()->Unit();
    const RECT& area = canvas.Area();
    // Four glyphs at most, whatever the text's length.
    const int count = static_cast<int>(std::min(send_.Text().size(), glyphs_.size()));
    // The first glyph's cell sets the drawn size of them all; a cell of another size is scaled to
    // it.
    const RECT first = skin.GlyphCellRect(glyphs_[0]);
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    // Centring counts full widths and ignores the overlap. With two glyphs the overlap moves the
    // row's middle 3 units left, and the shift of 4 brings it 1 unit right of centre.
    int x = area.left + (area.right - area.left - count * width) / 2 + kPairShiftUnits * u;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    // The strip's pixel at (1, 1) gives the colour left out, which keeps an overlapping cell's
    // background from covering the glyph before it.
    const COLORREF transparent = GetPixel(strip, 1, 1);
    for (int i = 0; i < count; ++i) {
      const RECT cell = skin.GlyphCellRect(glyphs_[static_cast<std::size_t>(i)]);
      TransparentImage(canvas.Target(), x, y, width, height, strip, cell.left, cell.top,
                       cell.right - cell.left, cell.bottom - cell.top, transparent);
      x += width - kPairOverlapUnits * u;
    }
  }
  canvas.Finish();
}
