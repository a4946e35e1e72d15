/*
 * Holds the fixed table of options and reads and changes the settings behind them. An index goes
 * through OptionAt to a spec, and the spec's kind of click decides where the value lives: in the
 * held settings, in the saved ones, or as text under the class key. OptionChecked and FlipOption
 * both switch on that kind, so a new kind has to be considered in each.
 */
#include "ime/panels/options/option_table.h"

#include <array>

#include "ime/core/config/setting_ids.h"
#include "ime/core/config/settings_key.h"

namespace {

constexpr char16_t kDefaultMethodValue[] = u"SetDefault";

// With no setting and no field, OptionChecked gives false, and FlipOption leaves the menu kinds
// alone.
constexpr OptionSpec Menu(std::u16string_view label, OptionClick click) {
  return {label, click, -1, nullptr, false, false, false};
}
constexpr OptionSpec Flip(std::u16string_view label, int setting, int HeldSettings::*field) {
  return {label, OptionClick::kFlip, setting, field, false, false, false};
}
constexpr OptionSpec Unused(std::u16string_view label = {}) {
  return {label, OptionClick::kNothing, -1, nullptr, false, false, false};
}

// The place in the table is the option index, which the views use as a plain number, so an entry
// may be replaced by Unused() but not removed. With fewer than 28 entries the rest would be zeroed
// specs, whose click is the first kind, kSizeMenu.
constexpr std::array<OptionSpec, kOptionCount> kOptions = {
    Menu(u"Adjust keyboard size...", OptionClick::kSizeMenu),
    Menu(u"Adjust keyboard layout...", OptionClick::kLayoutMenu),
    Menu(u"Check version...", OptionClick::kVersion),
    Menu(u"Open help menu...", OptionClick::kHelpMenu),
    OptionSpec{u"Enable predictive input", OptionClick::kPrediction, kSettingPredictiveInput,
               &HeldSettings::PredictiveInput, false, false, false},
    Flip(u"Enable mixed language input", kSettingMixedLanguageInput, &HeldSettings::MixedLanguageInput),
    OptionSpec{u"Enable mistyping correction", OptionClick::kFlip, kSettingMistypingCorrection,
               &HeldSettings::MistypingCorrection, false, true, false},
    Flip(u"Predict next word", kSettingPredictNextWord, &HeldSettings::PredictNextWord),
    Flip(u"Append SPACE automatically", kSettingAutoSpace, &HeldSettings::AutoSpace),
    Flip(u"Enable sound effect", kSettingSoundEffects, &HeldSettings::SoundEffects),
    Flip(u"Enable button press effect", kSettingButtonPressEffect, &HeldSettings::ButtonPressEffect),
    Flip(u"Enable librate (if supported)", kSettingVibration, &HeldSettings::Vibration),
    OptionSpec{u"Set as default SIP", OptionClick::kDefaultMethod, -1, nullptr, false, false, false},
    Unused(),
    Unused(),
    Unused(),
    Flip(u"Disable layout switch by swipe", kSettingNoSwipeLayoutSwitch, &HeldSettings::NoSwipeLayoutSwitch),
    OptionSpec{u"Increase toolbox size", OptionClick::kSaveOpposite, kSettingLargeToolbar,
               &HeldSettings::LargeToolbar, false, false, true},
    Unused(),
    // The toolbar is built once at start, so the held value stays with the toolbar that exists.
    OptionSpec{u"Enable toolbox", OptionClick::kSavedFlip, kSettingToolbarHidden,
               &HeldSettings::ToolbarHidden, true, false, true},
    Flip(u"Predict whole sentence in Chinese", kSettingWholeSentencePrediction,
         &HeldSettings::WholeSentencePrediction),
    Flip(u"Use big font for Chinese", kSettingBigChineseFont, &HeldSettings::BigChineseFont),
    Flip(u"Enable Stroke Support on", kSettingStrokeSupport, &HeldSettings::StrokeSupport),
    Flip(u"Support GBK Characters", kSettingGbkCharacters, &HeldSettings::GbkCharacters),
    Flip(u"Enable Vague Input", kSettingVagueInput, &HeldSettings::VagueInput),
    Unused(u"Enable Vague Input"),
    Unused(u"Enable Vague Input"),
    Unused(u"Enable Vague Input"),
};

HeldSettings& Held() { return ConfigStore::Instance()->Settings; }

int SavedValue(const OptionSpec& option) { return ReadSettingDwordOr(option.setting, Held().*option.field); }

// Checked unless the stored text starts with "0"; a missing value reads as empty.
bool DefaultMethodChecked() {
  // Zeroed, so text[0] is a terminator and not '0' if the read leaves the buffer alone.
  std::array<char16_t, 260> text{};
  ReadClassKeyString(kDefaultMethodValue, text);
  return text[0] != u'0';
}

// Yields only 0 or 1: a value of 5 becomes 0, and then 1.
int Flipped(int value) { return value == 0 ? 1 : 0; }

}  // namespace

const OptionSpec& OptionAt(int index) {
  // Static, because the function returns a reference to it. Indexes such as -1 and 28 land here
  // and behave as kNothing.
  static constexpr OptionSpec kOutside = Unused();
  return index >= 0 && index < kOptionCount ? kOptions[static_cast<std::size_t>(index)] : kOutside;
}

std::u16string_view OptionLabel(int index) { return OptionAt(index).label; }

bool OptionChecked(int index) {
  const OptionSpec& option = OptionAt(index);
  switch (option.click) {
    case OptionClick::kDefaultMethod:
      return DefaultMethodChecked();
    case OptionClick::kNothing:
      return false;
    default:
      break;
  }
  if (!option.field) return false;
  // Only kSavedFlip reads the saved value, so its box follows a click at once; a kSaveOpposite box
  // goes on showing the held value. With checkedWhenZero, a ToolbarHidden of 0 shows as checked.
  const int value = option.click == OptionClick::kSavedFlip ? SavedValue(option) : Held().*option.field;
  return option.checkedWhenZero ? value == 0 : value != 0;
}

void FlipOption(int index) {
  const OptionSpec& option = OptionAt(index);
  ConfigStore& config = *ConfigStore::Instance();
  switch (option.click) {
    case OptionClick::kFlip: {
      // A reference into the live settings, so the flip changes the held value as well as the
      // saved one.
      int& held = config.Settings.*option.field;
      held = Flipped(held);
      config.SaveSetting(option.setting, &held);
      break;
    }
    case OptionClick::kSaveOpposite: {
      // Works from the held value, which stays as it is, so a second click saves the same again:
      // held 0 saves 1 both times.
      const int saved = Flipped(config.Settings.*option.field);
      config.SaveSetting(option.setting, &saved);
      break;
    }
    case OptionClick::kSavedFlip: {
      // Works from the saved value, so repeated clicks alternate between 0 and 1.
      const int saved = Flipped(SavedValue(option));
      config.SaveSetting(option.setting, &saved);
      break;
    }
    case OptionClick::kDefaultMethod:
      WriteClassKeyString(kDefaultMethodValue, DefaultMethodChecked() ? u"0" : u"1");
      break;
    default:
      break;
  }
}
