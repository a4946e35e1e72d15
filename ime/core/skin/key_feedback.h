#pragma once
// What a press sounds and feels like: a short sound from the surfaces folder (setting 42) and a
// pulse of the vibration motor (setting 51).

#include "ime/core/config/config_store.h"

enum FeedbackSound : int {
  kKeySound = 0,     // a pointer-down on a key, pad, the candidate bar or the list pop-up
  kSlideSound = 1,   // a slide that turns a page or switches the layout
  kOptionSound = 2,  // an option, the prediction toggle and the language toggle
};

// Stops any sound playing, plays the kind's sound when sounds are on, then vibrates.
void PlayFeedbackSound(int kind, ConfigStore& config = *ConfigStore::Instance());
// A 65 ms pulse when vibration is on and the motor answers; it holds the calling thread so long.
void Vibrate(const ConfigStore& config = *ConfigStore::Instance());
