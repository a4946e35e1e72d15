#pragma once
// The options the options view knows, by option index 0..27: each one's label, the setting its
// check box shows and its click flips, and what else the click does. Twelve of them have rows.

#include <string_view>

#include "ime/core/config/config_store.h"

// What a click on an option does.
enum class OptionClick {
  kSizeMenu,       // the keyboard-size menu
  kLayoutMenu,     // the keyboard-layout menu
  kVersion,        // the version message
  kHelpMenu,       // the help menu
  kPrediction,     // predictive input through the controller
  kFlip,           // flips the held setting and saves it
  kSaveOpposite,   // saves the opposite of the held setting, which stays until the next start
  kSavedFlip,      // flips the setting as saved; the held value stays until the next start
  kDefaultMethod,  // flips "SetDefault" under the class key
  kNothing,        // an unused index
};

struct OptionSpec {
  std::u16string_view label;  // empty for the indexes without one
  OptionClick click;
  int setting;               // the numbered setting, -1 for none
  int HeldSettings::*field;  // where it is held, null for none
  bool checkedWhenZero;      // the box shows the opposite of the setting
  bool relayout;             // the click lays the keyboard out again
  bool appliesAfterRestart;  // the click says it acts only after the next start
};

inline constexpr int kOptionCount = 28;
inline constexpr int kFirstCheckOption = 4;

// The option at an index 0..27; an index outside that range is an unused one.
const OptionSpec& OptionAt(int index);
// The option's label ("" for the unused indexes).
std::u16string_view OptionLabel(int index);
// Whether an option's check box shows checked now.
bool OptionChecked(int index);
// The click of a check-box option on the settings (predictive input goes through the
// controller); menu rows and unused indexes change nothing here.
void FlipOption(int index);
