#pragma once
// Every setting is a value under the input method's class key, named by its decimal id.

// Integer settings: REG_BINARY values of exactly 4 bytes, a signed little-endian integer.
enum SettingId : int {
  kSettingAutoSpace = 0,
  kSettingSaveNewWordsSilently = 1,
  kSettingPredictiveInput = 2,
  kSettingInlineDefaultWord = 3,
  kSettingSpaceArrangement = 4,  // not held: read where used, 0 when missing
  kSettingPadSideMirrored = 5,
  kSettingKeyboardSize = 28,
  kSettingFullQwerty = 35,
  kSettingAnimateTransitions = 36,
  kSettingRecentWordsContext = 37,
  kSettingBackspaceAtLeft = 38,
  kSettingPredictNextWord = 39,
  kSettingShortSlideThreshold = 40,
  kSettingMixedLanguageInput = 41,
  kSettingSoundEffects = 42,
  kSettingPhonePad = 43,
  kSettingBigChineseFont = 45,
  kSettingVagueInput = 46,
  kSettingStrokeSupport = 47,
  kSettingOption48 = 48,
  kSettingGbkCharacters = 49,
  kSettingButtonPressEffect = 50,
  kSettingVibration = 51,
  kSettingWholeSentencePrediction = 52,
  kSettingNoSwipeLayoutSwitch = 53,
  kSettingToolbarHidden = 54,
  kSettingSymbolPadPinned = 55,
  kSettingLargeToolbar = 56,
  kSettingLastNonEnglishSurface = 57,
  kSettingMistypingCorrection = 58,
};

// Numbered string settings: REG_SZ values.
enum StringSettingId : int {
  kSettingSelectedSurface = 6,    // not held: the provider name of the selected surface
  kSettingFirstSentenceSlot = 7,  // sentence slot n is 6 + n, n = 1..8
  kSettingWebText = 27,
  kSettingFirstCommandSlot = 31,  // command slot n is 30 + n, n = 1..4
};
