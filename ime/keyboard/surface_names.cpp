/*
 * Tells what a surface is from its name alone and picks the index a language switch should go to.
 * The two choosers scan the list of names from the front, so the first match wins when several
 * surfaces fit, and -1 means there is nowhere to go.
 */
#include "ime/keyboard/surface_names.h"

#include <array>

#include "ime/core/providers/surface_provider_manager.h"

namespace {

constexpr std::u16string_view kEnglish = u"English";
constexpr std::u16string_view kWubiSurface = u"简体中文 (五笔)";
constexpr std::u16string_view kStrokeSurface = u"简体中文 (手写笔画)";
constexpr std::u16string_view kPinyinSurface = u"简体中文 (拼音)";
// The surface of each Chinese mode 1..3.
constexpr std::array<std::u16string_view, 3> kModeSurfaces = {kWubiSurface, kStrokeSurface, kPinyinSurface};
constexpr int kChineseModeCount = 3;
constexpr int kMinSurfacesForChineseCycle = 3;
// The longest name the stroke test compares.
constexpr std::size_t kMaxNameLength = 260;

// substr stops at the end of a short name, so a length difference within the limit counts: "ab"
// and "abc" agree over 2 units but not over 3.
bool SameOver(std::u16string_view a, std::u16string_view b, std::size_t length) {
  return a.substr(0, length) == b.substr(0, length);
}

}  // namespace

bool IsEnglishSurfaceName(std::u16string_view name) { return name.starts_with(kEnglish); }

bool IsWubiSurfaceName(std::u16string_view name) { return name.starts_with(kWubiSurface); }

bool IsStrokeSurfaceName(std::u16string_view name) { return SameOver(name, kStrokeSurface, kMaxNameLength); }

int ChineseModeOfName(std::u16string_view name) {
  // Listed in mode order, so entry mode - 1 belongs to the mode; a name with two of the words gets
  // the lower mode.
  constexpr std::array<std::u16string_view, 3> kModeWords = {u"五笔", u"笔画", u"拼音"};
  for (int mode = 1; mode <= kChineseModeCount; ++mode) {
    if (name.find(kModeWords[mode - 1]) != std::u16string_view::npos) return mode;
  }
  return 0;
}

int EnglishToggleTarget(const std::vector<std::u16string>& names, int current, int lastOther) {
  // The range check comes first, so an index of -1 counts as not being on English.
  const bool onEnglish =
      current >= 0 && current < static_cast<int>(names.size()) && IsEnglishSurfaceName(names[current]);
  if (onEnglish) return lastOther;
  for (int index = 0; index < static_cast<int>(names.size()); ++index) {
    if (IsEnglishSurfaceName(names[index])) return index;
  }
  return -1;
}

int NextChineseModeSurface(const std::vector<std::u16string>& names, int mode) {
  if (static_cast<int>(names.size()) < kMinSurfacesForChineseCycle) return -1;
  // An unknown mode counts as 0, which makes mode 1 the first one tried.
  if (mode < 0 || mode > kChineseModeCount) mode = 0;
  for (int tried = 0; tried < kChineseModeCount; ++tried) {
    // Steps 1 to 2, 2 to 3 and 3 to 1. From mode 1 it tries 2, 3 and then 1 again, so the answer
    // can be the current surface.
    mode = mode % kChineseModeCount + 1;
    for (int index = 0; index < static_cast<int>(names.size()); ++index) {
      if (SameOver(names[index], kModeSurfaces[mode - 1], SurfaceProviderManager::kNameCompareLength))
        return index;
    }
  }
  return -1;
}
