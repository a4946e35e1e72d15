/*
 * Fills the settings store from the registry and writes changes back. Construction follows a fixed
 * order: the screen is measured first because the default keyboard size depends on it, then
 * defaults and placeholder texts are set, and registry values are laid over them last. A value
 * that is missing or unusable therefore leaves its default in place. The setters change memory
 * first and then write the registry in the same call.
 */
#include "ime/core/config/config_store.h"

#include <algorithm>

#include "ime/core/config/module_path.h"
#include "ime/core/config/settings_key.h"
#include "platform/screen/screen_dc.h"
#include "platform/services/debug_output.h"

namespace {

constexpr char16_t kWebTextDefault[] = u".net";
constexpr char16_t kSurfacesFolderName[] = u"Surfaces\\";
constexpr char16_t kLandscapeModeName[] = u"KeepRightOnLandscape";
// A screen whose longer side exceeds 1.5 times the shorter one (800 x 480, 400 x 240) is wide.
constexpr double kWideScreenRatio = 1.5;

// Pairs a setting's id with the member that holds it, so that one loop can load them all.
struct LoadedSetting {
  int id;
  int HeldSettings::*field;
};

// The settings read at start, in the order they are read.
constexpr LoadedSetting kLoadedSettings[] = {
    {kSettingAutoSpace, &HeldSettings::AutoSpace},
    {kSettingSaveNewWordsSilently, &HeldSettings::SaveNewWordsSilently},
    {kSettingPredictiveInput, &HeldSettings::PredictiveInput},
    {kSettingInlineDefaultWord, &HeldSettings::InlineDefaultWord},
    {kSettingPadSideMirrored, &HeldSettings::PadSideMirrored},
    {kSettingKeyboardSize, &HeldSettings::KeyboardSize},
    {kSettingFullQwerty, &HeldSettings::FullQwerty},
    {kSettingAnimateTransitions, &HeldSettings::AnimateTransitions},
    {kSettingRecentWordsContext, &HeldSettings::RecentWordsContext},
    {kSettingBackspaceAtLeft, &HeldSettings::BackspaceAtLeft},
    {kSettingPredictNextWord, &HeldSettings::PredictNextWord},
    {kSettingShortSlideThreshold, &HeldSettings::ShortSlideThreshold},
    {kSettingWholeSentencePrediction, &HeldSettings::WholeSentencePrediction},
    {kSettingNoSwipeLayoutSwitch, &HeldSettings::NoSwipeLayoutSwitch},
    {kSettingMixedLanguageInput, &HeldSettings::MixedLanguageInput},
    {kSettingGbkCharacters, &HeldSettings::GbkCharacters},
    {kSettingSoundEffects, &HeldSettings::SoundEffects},
    {kSettingVibration, &HeldSettings::Vibration},
    {kSettingPhonePad, &HeldSettings::PhonePad},
    {kSettingButtonPressEffect, &HeldSettings::ButtonPressEffect},
    {kSettingBigChineseFont, &HeldSettings::BigChineseFont},
    {kSettingOption48, &HeldSettings::Option48},
    {kSettingToolbarHidden, &HeldSettings::ToolbarHidden},
    {kSettingSymbolPadPinned, &HeldSettings::SymbolPadPinned},
    {kSettingLargeToolbar, &HeldSettings::LargeToolbar},
    {kSettingLastNonEnglishSurface, &HeldSettings::LastNonEnglishSurface},
    {kSettingMistypingCorrection, &HeldSettings::MistypingCorrection},
    // Stroke support and vague input are saved when switched; without loading them the stroke
    // filter and the vague syllables would be off again at every start.
    {kSettingStrokeSupport, &HeldSettings::StrokeSupport},
    {kSettingVagueInput, &HeldSettings::VagueInput},
};

bool IsKeyboardSize(int size) { return size >= kMinKeyboardSize && size <= kMaxKeyboardSize; }

// Holds text in slot n of slots (1-based) and writes it as setting firstId + n - 1.
template <std::size_t count>
void SetSlot(std::array<SettingText, count>& slots, int firstId, int n, LPCWSTR text) {
  if (n < 1 || n > static_cast<int>(count) || !text) return;
  SettingText& slot = slots[static_cast<std::size_t>(n - 1)];
  AssignSettingText(slot, text);
  // Writes the held copy, not the argument, so the registry gets the same cut text as memory: 300
  // units in, 260 in both.
  WriteClassKeyString(SettingName(firstId + n - 1).c_str(), slot.data());
}

}  // namespace

ConfigStore* ConfigStore::Instance() {
  static ConfigStore* store = new ConfigStore;  // lives until the process ends
  return store;
}

ConfigStore::ConfigStore() {
  ReadScreenSides();
  Settings = Defaults();
  // Must come before LoadSettings, which leaves a slot untouched when its value cannot be read.
  for (SettingText& slot : SentenceSlots) AssignSettingText(slot, kEmptySlotText);
  for (SettingText& slot : CommandSlots) AssignSettingText(slot, kEmptySlotText);
  AssignSettingText(WebText, kWebTextDefault);
  ReadLandscapeMode();
  LoadSettings();
}

// Uses WideScreen, so ReadScreenSides must have run. The other fields keep their initialisers.
HeldSettings ConfigStore::Defaults() const {
  HeldSettings defaults;
  defaults.KeyboardSize = WideScreen ? 1 : 0;
  return defaults;
}

void ConfigStore::ReadScreenSides() {
  const HDC screen = GetDC(nullptr);
  const int width = GetDeviceCaps(screen, HORZRES);
  const int height = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  // Sorting the sides makes them independent of the rotation at start: 480 x 800 and 800 x 480
  // both give 480 and 800.
  ShorterSide = std::min(width, height);
  LongerSide = std::max(width, height);
  // The first test keeps a side of 0 from becoming a divisor. 800 / 480 is about 1.67, so wide;
  // 640 / 480 is about 1.33, so not.
  WideScreen = ShorterSide > 0 && static_cast<double>(LongerSide) / ShorterSide > kWideScreenRatio;
}

void ConfigStore::ReadLandscapeMode() {
  SettingText mode{};
  if (!ReadClassKeyString(kLandscapeModeName, mode)) return;
  const std::u16string_view text = TextOf(mode);
  // Any other text gives 2, an empty one included; only a value that cannot be read keeps the
  // initial 0.
  LandscapeMode = text == u"0" ? 0 : text == u"1" ? 1 : 2;
}

void ConfigStore::LoadSettings() {
  // The fallbacks are computed anew, not taken from Settings, so on a second call an unreadable
  // integer returns to its default, while an unreadable slot keeps its present text.
  const HeldSettings defaults = Defaults();
  for (const LoadedSetting& setting : kLoadedSettings)
    Settings.*setting.field = ReadSettingDwordOr(setting.id, defaults.*setting.field);
  // The key and row heights are tabled for these sizes only.
  if (!IsKeyboardSize(Settings.KeyboardSize)) {
    OutputDebugStringW(
        (u"setting 28 holds " + SettingName(Settings.KeyboardSize) + u"; its default is used").c_str());
    // Only memory is corrected. The registry keeps the bad value, so the trace returns at each
    // start until a valid size is saved.
    Settings.KeyboardSize = defaults.KeyboardSize;
  }
  // Slot n sits at index n - 1 and in setting 6 + n: slot 8 is index 7, setting 14.
  for (int n = 1; n <= kSentenceSlotCount; ++n)
    ReadStringSetting(kSettingFirstSentenceSlot + n - 1, SentenceSlots[static_cast<std::size_t>(n - 1)]);
  for (int n = 1; n <= kCommandSlotCount; ++n)
    ReadStringSetting(kSettingFirstCommandSlot + n - 1, CommandSlots[static_cast<std::size_t>(n - 1)]);
  ReadStringSetting(kSettingWebText, WebText);
}

LONG ConfigStore::SaveSetting(int id, const int* value) {
  if (!value) return ERROR_INVALID_PARAMETER;
  return WriteSettingDword(id, *value);
}

void ConfigStore::ReadStringSetting(int id, SettingText& out) {
  ReadClassKeyString(SettingName(id).c_str(), out);
}

void ConfigStore::SetKeyboardSize(int size) {
  // 5 becomes 1 and -9 becomes -2, so the saved size passes IsKeyboardSize at the next load.
  Settings.KeyboardSize = std::clamp(size, kMinKeyboardSize, kMaxKeyboardSize);
  SaveSetting(kSettingKeyboardSize, &Settings.KeyboardSize);
}

void ConfigStore::SetSentenceSlot(int n, LPCWSTR text) {
  SetSlot(SentenceSlots, kSettingFirstSentenceSlot, n, text);
}

void ConfigStore::SetCommandSlot(int n, LPCWSTR text) {
  SetSlot(CommandSlots, kSettingFirstCommandSlot, n, text);
}

const SettingText& ConfigStore::SurfacesFolderPath() {
  // An empty first unit means the folder is not resolved yet. A failed lookup leaves it empty, so
  // the next call tries again.
  if (SurfacesFolder[0] == u'\0') GetModuleRelativePath(u"skarlund.dll", kSurfacesFolderName, SurfacesFolder);
  return SurfacesFolder;
}
