// The key-letter tables: for each key code of each layout, the dictionary letters the key can
// stand for, built from the keys' faces and handed to the engine with every search. With
// mistyping correction a Full QWERTY key also stands for the letters around it.

#include <algorithm>

#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/panels/surface/bottom_row.h"
#include "ime/panels/surface/face_key.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_view.h"

namespace {

constexpr int kGridPositions = 15;
constexpr int kPositionsPerCell = 3;
// The neighbours mistyping correction adds: two positions (the next half key) either side.
constexpr int kNeighbourReach = 2;

// The character a face stands for: a letter key's stored character, else its code.
char16_t FaceCharacter(const KeyObject& face) {
  const std::uint16_t code = face.KeyCode();
  if (IsLetterKeyCode(code)) {
    if (const auto* letter = dynamic_cast<const FaceKey*>(&face)) return letter->Character();
  }
  return static_cast<char16_t>(code);
}

}  // namespace

void SurfaceView::AppendLetter(char16_t c, std::string& out) {
  LanguageEngine* engine = Engine();
  const auto letter = static_cast<char>(engine->LowerCodedChar(engine->EncodeChar(c)) & 0xFF);
  if (out.find(letter) == std::string::npos) out.push_back(letter);
}

void SurfaceView::FillLetterGrid(LetterGrid& grid, int arrangement) {
  const int spaceSlot = 2 * BottomRowCellsOf(arrangement).space;
  int row = 0;
  int position = 0;
  const auto advance = [&] {
    if (++position == kGridPositions) {
      ++row;
      position = 0;
    }
  };
  int slot = 0;
  for (UiElement* element : qwertySet_) {
    SurfaceKey* key = AsSurfaceKey(element);
    if (key == nullptr) continue;  // the space control
    // The space control's two slots hold no letters.
    while (slot == spaceSlot || slot == spaceSlot + 1) {
      advance();
      if (slot % 2 == 0) advance();
      ++slot;
    }
    if (row >= kGridRows) return;
    const KeyObject* tap = key->PeekFace(false, gesture::kTap);
    if (tap != nullptr && tap->KeyCode() != 0xFFFF && tap->IsCharacter()) {
      std::vector<char16_t>& list = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(position)];
      const char16_t c = FaceCharacter(*tap);
      list.push_back(c);
      provider_->AppendKeyOutput(provider_->ToLowerChar(c), &list);
    }
    advance();
    if (slot % 2 == 0) advance();  // the empty middle position of the cell
    ++slot;
  }
}

void SurfaceView::CollectRowChars(const LetterGrid& grid, int row, int position, int left, int right,
                                  std::string& out) {
  const auto& lists = grid[static_cast<std::size_t>(row)];
  const auto collect = [&](int p) {
    for (const char16_t c : lists[static_cast<std::size_t>(p)]) AppendLetter(c, out);
  };
  collect(position);
  for (int p = position - 1; p >= 0 && p >= position - left; --p) collect(p);
  for (int p = position + 1; p < kGridPositions && p <= position + right; ++p) collect(p);
}

void SurfaceView::BuildGroupLetters(std::string& out, std::uint16_t groupCode) {
  const int count = provider_->GetGroupKeyCount(groupCode);
  if (count <= 0 || Engine() == nullptr) return;
  const GroupChars chars = GetGroupKeyChars(groupCode, false, provider_, true);
  std::vector<char16_t> outputs;
  for (int j = 0; j < count && j < static_cast<int>(chars.size()); ++j) {
    const char16_t c = chars[static_cast<std::size_t>(j)];
    AppendLetter(c, out);
    provider_->AppendKeyOutput(c, &outputs);
    for (const char16_t output : outputs) AppendLetter(output, out);
  }
}

void SurfaceView::RebuildLetterTables() {
  for (auto* table : {&qwertyLetters_, &qwertySecond_}) std::ranges::fill(*table, std::string());
  for (auto* table : {&vexaLetters_, &vexaSecond_}) std::ranges::fill(*table, std::string());
  std::ranges::fill(padLetters_, std::string());
  if (provider_ == nullptr || Engine() == nullptr) return;

  // The keys' own places, whatever the registry managed to store.
  const int arrangement = ArrangementOfSpaceCell(space_->Position());
  const int spacePosition = kPositionsPerCell * (BottomRowCellsOf(arrangement).space - 2 * kGridColumns);
  LetterGrid grid;
  // The stroke surface's keys send strokes, not letters.
  if (!IsStrokeSurface()) FillLetterGrid(grid, arrangement);

  const ConfigStore& config = *ConfigStore::Instance();
  const bool correction = config.Settings.MistypingCorrection != 0;
  const bool western = provider_->GetEngineType() == kEngineWestern;
  const int reach =
      ConfigStore::IsLandscape() || config.Settings.KeyboardSize == kMinKeyboardSize ? kNeighbourReach : 0;
  std::size_t n = 0;
  for (int row = 0; row < kGridRows; ++row) {
    for (int p = 0; p < kGridPositions;) {
      if (row == kGridRows - 1 && p == spacePosition) {
        p += kPositionsPerCell;
        continue;
      }
      std::string out;
      if (!correction) {
        CollectRowChars(grid, row, p, 0, 0, out);
      } else {
        CollectRowChars(grid, row, p, kNeighbourReach, kNeighbourReach, out);
        if (western) {
          if (row > 0) CollectRowChars(grid, row - 1, p, reach, reach, out);
          if (row < kGridRows - 1) CollectRowChars(grid, row + 1, p, reach, reach, out);
        }
      }
      if (n < qwertyLetters_.size()) qwertyLetters_[n++] = out;
      p += p % kPositionsPerCell == 0 ? 2 : 1;
    }
  }

  std::size_t m = 0;
  for (int row = 0; row < kGridRows; ++row) {
    for (int p = 0; p < kGridPositions; p += kPositionsPerCell) {
      if (row == kGridRows - 1 && p == spacePosition) continue;
      std::string out;
      CollectRowChars(grid, row, p, 0, 2, out);
      if (m < vexaLetters_.size()) vexaLetters_[m++] = out;
    }
  }

  for (std::size_t g = 1; g < padLetters_.size(); ++g) {
    BuildGroupLetters(padLetters_[g], static_cast<std::uint16_t>(kPhonePadGroupFirst + g));
  }
}
