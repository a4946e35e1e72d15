// How the candidate bar fills its row: which candidates fit beside the typed word, or in list
// mode which page of them is shown before the "Others" item.

#include <algorithm>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/words/word_utilities.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "platform/screen/screen_dc.h"

namespace {

// Only this many candidates are tried for the row; the rest are for the candidate list.
constexpr std::size_t kMaxExaminedCandidates = 9;
// Words this short get the large Chinese font, and room for it.
constexpr std::size_t kBigFontMaxUnits = 2;

struct RowMetrics {
  int unit;
  int width;            // the screen width of the orientation
  int landscapeOffset;  // 0 in portrait
  int narrowColumn;
  int height;
  int margin;
  int others;  // the "Others" item's width, and every item's least width
};

RowMetrics Metrics() {
  const ConfigStore& config = *ConfigStore::Instance();
  const int unit = config.Unit();
  const bool shortSlides = config.Settings.ShortSlideThreshold != 0;
  return {unit,
          config.ScreenWidth(),
          ConfigStore::IsLandscape() ? config.LandscapeOffset() : 0,
          config.NarrowColumnWidth(),
          config.RowHeight(),
          unit * (shortSlides ? 6 : 8),
          unit * (shortSlides ? 40 : 44)};
}

bool IsWestern(LanguageEngine* engine) { return engine && engine->IsWestern(); }

}  // namespace

int CandidateBar::ItemWidth(std::u16string_view word, HDC dc) const {
  const RowMetrics row = Metrics();
  int width = std::max(PaddedTextWidth(word, dc), row.others);
  LanguageEngine* engine = host_->ActiveEngine();
  const std::size_t length = std::min(word.size(), kMaxWordUnits);
  if (ConfigStore::Instance()->Settings.BigChineseFont && length <= kBigFontMaxUnits && engine &&
      !engine->IsWestern()) {
    width += 2 * row.unit * static_cast<int>(length);
  }
  return width;
}

std::optional<std::u16string> CandidateBar::DefaultWord() const {
  if (items_.empty()) return std::nullopt;
  // In list mode the second item may be "Others", which has no word.
  const bool first = typedWordIsDefault_ || items_.size() == 1 || items_[1]->IsOthers();
  return std::u16string(items_[first ? 0 : 1]->Text());
}

void CandidateBar::AddItem(const Candidate& candidate, int left, int width, bool isDefault, int capsLock,
                           int associated, int listMode, int spacing) {
  items_.push_back(std::make_unique<CandidateItem>(host_, candidate, left, 0, left + width, Metrics().height,
                                                   isDefault, capsLock, associated, listMode, spacing));
}

void CandidateBar::RebuildItems() {
  RetireItems();
  if (!typedWord_) return;
  const RowMetrics row = Metrics();
  int left = ConfigStore::Instance()->Settings.BackspaceAtLeft ? row.narrowColumn - row.margin : 0;
  left += row.landscapeOffset;
  const HWND window = host_->Window();
  HDC dc = GetDC(window);
  if (UsesPaging(dc)) {
    PlacePageItems(dc, left);
  } else {
    PlaceFittingItems(dc, left);
  }
  ReleaseDC(window, dc);
}

bool CandidateBar::UsesPaging(HDC dc) const {
  if (IsWestern(host_->ActiveEngine()) || !listMode_ || associated_) return false;
  const RowMetrics row = Metrics();
  const int room = row.width - 2 * row.landscapeOffset - row.narrowColumn + row.margin;
  int sum = ItemWidth(typedWord_->word.View(), dc);
  for (const Candidate& candidate : candidates_) {
    if (sum >= room) break;
    sum += ItemWidth(candidate.word.View(), dc);
  }
  return sum >= room;
}

void CandidateBar::PlaceFittingItems(HDC dc, int left) {
  const RowMetrics row = Metrics();
  if (noDefault_) typedWordIsDefault_ = 0;
  const int typedWidth = ItemWidth(typedWord_->word.View(), dc);
  AddItem(*typedWord_, left, typedWidth, typedWordIsDefault_ || (!noDefault_ && candidates_.empty()),
          capsLock_, associated_, listMode_, typedConsumed_);
  left += typedWidth;
  int room = row.width - 2 * row.landscapeOffset - row.narrowColumn - typedWidth + row.margin;

  // The candidates keep the engine's order: a Western engine puts the word the keys spell, at
  // their length, before its longer forms.
  bool isDefault = !typedWordIsDefault_ && !noDefault_;
  const std::size_t examined = std::min(candidates_.size(), kMaxExaminedCandidates);
  for (std::size_t i = 0; i < examined; ++i) {
    const Candidate& candidate = candidates_[i];
    const int width = ItemWidth(candidate.word.View(), dc);
    if (width > room) continue;
    AddItem(candidate, left, width, isDefault, capsLock_, associated_, listMode_,
            static_cast<int>(candidate.tag & 0xFF));
    left += width;
    room -= width;
    isDefault = false;
  }
}

void CandidateBar::PlacePageItems(HDC dc, int left) {
  const RowMetrics row = Metrics();
  int room = row.width - 2 * row.landscapeOffset - row.others - row.narrowColumn + row.margin;
  if (pagePosition_ == 0) {
    const int typedWidth = ItemWidth(typedWord_->word.View(), dc);
    AddItem(*typedWord_, left, typedWidth, false, 0, 0, 1, 0);
    left += typedWidth;
    room -= typedWidth;
    pagePosition_ = 1;
  }
  bool pageEmpty = true;
  while (pagePosition_ - 1 < static_cast<int>(candidates_.size())) {
    const Candidate& candidate = candidates_[static_cast<std::size_t>(pagePosition_ - 1)];
    int width = ItemWidth(candidate.word.View(), dc);
    if (room - width < 0) {
      if (!pageEmpty) break;
      // A candidate wider than a whole page still gets one, cut to the room there is, or paging
      // would stall on it for ever.
      width = std::max(room, row.unit);
    }
    AddItem(candidate, left, width, false, 0, 0, 1, 0);
    left += width;
    room -= width;
    ++pagePosition_;
    pageEmpty = false;
  }
  items_.push_back(std::make_unique<CandidateItem>(host_, this, left, 0, left + row.others, row.height));
}
