#include "engine/mixed_engine/stroke_keys.h"

#include <array>
#include <string_view>

namespace {

// The stroke keys 8191..8196 in order, then 8197, the stroke surface's separator, which spells
// nothing.
constexpr std::array<std::uint16_t, 7> kGroupOfStrokeKey = {300, 301, 302, 303, 304, 305, 308};
// The strokes of the groups 300..305: one each, then any of them.
constexpr std::array<std::string_view, 6> kStrokesOfGroup = {"1", "2", "3", "4", "5", "12345"};

}  // namespace

std::vector<KeyInput> StrokeKeysAsGroups(const std::vector<KeyInput>& keys) {
  std::vector<KeyInput> result;
  result.reserve(keys.size());
  for (const KeyInput key : keys) {
    const std::uint16_t code = key.Code();
    if (code < kStrokeKeyFirst || code > kStrokeKeyLast) {
      result.push_back(key);
    } else {
      result.emplace_back(kGroupOfStrokeKey[code - kStrokeKeyFirst], 0);
    }
  }
  return result;
}

std::vector<std::string> PhonePadTableWithStrokes(LetterTable table) {
  std::vector<std::string> result(table.begin(), table.end());
  if (result.size() < kStrokesOfGroup.size()) result.resize(kStrokesOfGroup.size());
  for (std::size_t group = 0; group < kStrokesOfGroup.size(); ++group) {
    if (result[group].empty()) result[group] = kStrokesOfGroup[group];
  }
  return result;
}
