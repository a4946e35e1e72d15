/*
 * Paints one candidate from the outside in: the outer fill, a second fill for the default item,
 * the word, the completion mark and a raised edge. A demoted candidate is drawn straight with GDI,
 * while the others go through the skin's label drawing, which can use the big font. The text and
 * background colours changed for the word are put back before the mark and the edge are drawn.
 */
#include <algorithm>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"

namespace {

// Counted in UTF-16 units, so a single character written as a surrogate pair still fits.
constexpr int kBigFontMaxUnits = 2;
constexpr int kLandscapeKeyboardSize = -2;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

void CandidateItem::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  const std::u16string_view text =
      IsOthers() ? std::u16string_view(u"Others") : Text().substr(0, kMaxWordUnits);
  // Nothing is painted for an empty word, and text.front() below relies on this return.
  if (text.empty()) return;
  const ConfigStore& config = *ConfigStore::Instance();
  SkinCache& skin = *SkinCache::Instance();
  const int unit = config.Unit();
  RECT r = rect_;
  // The two calls together keep the top edge and raise the bottom by two units: with a unit of 2,
  // 0..40 becomes 2..38 and then 0..36.
  InflateRect(&r, 0, -unit);
  OffsetRect(&r, 0, -unit);

  FillRect(dc, &r, skin.CandidateBrushA());
  COLORREF background = skin.CandidateColourA();
  if (isDefault_) {
    RECT inner = r;
    InflateRect(&inner, -unit, -unit);
    FillRect(dc, &inner, skin.CandidateBrushB());
    background = skin.CandidateColourB();
  }
  const COLORREF previousBackground = SetBkColor(dc, background);
  const int length = static_cast<int>(text.size());
  COLORREF previousText;
  if (candidate_.demoted) {
    // The skin's own colours for the red and the blue of the candidates, so that they read on its
    // candidate fills.
    previousText = SetTextColor(dc, skin.DemotedTextColour());
    RECT box = r;
    DrawTextW(dc, text.data(), length, &box, DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  } else {
    previousText = SetTextColor(dc, associated_ ? skin.NextWordTextColour() : skin.TextColour());
    LanguageEngine* engine = host_->ActiveEngine();
    const bool bigFont = config.Settings.BigChineseFont && engine && !engine->IsWestern() &&
                         !IsAsciiLetter(text.front()) && length <= kBigFontMaxUnits;
    // A view cut by substr need not end in a zero unit, so the label is copied before c_str() is
    // taken.
    const std::u16string label(text);
    skin.DrawLabel(dc, r, bigFont, 1, false, false, false, label.c_str(), length, false);
  }
  SetTextColor(dc, previousText);
  SetBkColor(dc, previousBackground);

  if (hasVariants_ && config.KeyboardSize() != kLandscapeKeyboardSize) {
    const int width = 5 * unit;
    const int height = 3 * unit;
    const int left = r.left + (r.right - r.left - width) / 2;
    // Leaves one unit and two pixels between the mark, three units high, and the bottom of the
    // item.
    const int top = r.top + (r.bottom - r.top) - 4 * unit - 2;
    TransparentImage(dc, left, top, width, height, skin.CompletionMark(), 0, 0, width, height,
                     RGB(255, 255, 255));
  }
  RECT frame = r;
  InflateRect(&frame, -unit, -unit);
  DrawEdge(dc, &frame, BDR_RAISEDOUTER, BF_RECT);
}
