#pragma once
// The input method's settings, read once from the registry when the store is created and held
// for the keyboard, so that painting and key handling never touch the registry; a change is
// written back at once. The store also knows the screen and derives from it the sizes in which
// every panel is laid out. Each process has one store (Instance); it never rereads the registry,
// so a change made by another process takes effect here at the next start.

#include <array>

#include "ime/core/config/command_slot.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/config/setting_text.h"
#include "platform/base/win_types.h"

// The integer settings the store holds, each with its default (the value held when the registry
// has none).
struct HeldSettings {
  int AutoSpace = 1;                // 0
  int SaveNewWordsSilently = 1;     // 1
  int PredictiveInput = 1;          // 2
  int InlineDefaultWord = 0;        // 3
  int PadSideMirrored = 1;          // 5
  int KeyboardSize = 0;             // 28: 1 "Large", 0 "Standard", -1 "Small", -2 "X Small"
  int FullQwerty = 1;               // 35
  int AnimateTransitions = 1;       // 36
  int RecentWordsContext = 1;       // 37
  int BackspaceAtLeft = 0;          // 38
  int PredictNextWord = 1;          // 39
  int ShortSlideThreshold = 1;      // 40
  int MixedLanguageInput = 0;       // 41
  int SoundEffects = 0;             // 42
  int PhonePad = 0;                 // 43
  int BigChineseFont = 0;           // 45
  int VagueInput = 0;               // 46
  int StrokeSupport = 0;            // 47
  int Option48 = 1;                 // 48
  int GbkCharacters = 1;            // 49
  int ButtonPressEffect = 1;        // 50
  int Vibration = 0;                // 51
  int WholeSentencePrediction = 0;  // 52
  int NoSwipeLayoutSwitch = 0;      // 53
  int ToolbarHidden = 0;            // 54
  int SymbolPadPinned = 0;          // 55
  int LargeToolbar = 0;             // 56
  int LastNonEnglishSurface = -1;   // 57
  int MistypingCorrection = 1;      // 58
};

inline constexpr int kMinKeyboardSize = -2;
inline constexpr int kMaxKeyboardSize = 1;

class ConfigStore {
 public:
  // The process's store, created on the first call.
  static ConfigStore* Instance();

  // Reads the screen, then the settings. Product code takes the store from Instance.
  ConfigStore();

  // Held keys repeat after this delay, at this period (milliseconds).
  static constexpr int kAutoRepeatDelay = 500;
  static constexpr int kAutoRepeatPeriod = 50;

  // Writes *value as integer setting id. The caller stores the new value in the field first and
  // passes the field's address; a failed write leaves the value in memory changed.
  LONG SaveSetting(int id, const int* value);
  // When the string value named id can be read, out is zero-filled and takes its text; else out
  // stays as it was.
  void ReadStringSetting(int id, SettingText& out);
  // Every held setting from the registry, or its default; the slots and the web text.
  void LoadSettings();
  // Stores size, kept within kMinKeyboardSize..kMaxKeyboardSize, as setting 28 and saves it.
  void SetKeyboardSize(int size);
  // For n in 1..8 (1..4), holds the text's first 260 units in slot n and writes them as setting
  // 6 + n (30 + n); any other n or a null text changes nothing.
  void SetSentenceSlot(int n, LPCWSTR text);
  void SetCommandSlot(int n, LPCWSTR text);
  // The surfaces folder: on first use the folder of skarlund.dll followed by "Surfaces\"; it
  // stays empty when the DLL cannot be located.
  const SettingText& SurfacesFolderPath();

  int KeyboardSize() const;  // setting 28 in portrait, -2 in landscape
  int MixedLanguageInput() const { return Settings.MixedLanguageInput; }
  int PredictNextWord() const { return Settings.PredictNextWord; }

  // Layout metrics in pixels. Each tests the orientation afresh, so they follow a rotation.
  static bool IsLandscape();
  int Unit() const;  // the shorter side / 240, at least 1
  int ScreenWidth() const;
  int ScreenHeight() const;
  int ColumnWidth() const;  // a fifth of the keyboard's width
  int NarrowColumnWidth() const;
  int KeyHeight() const;
  int RowHeight() const;
  int KeyboardHeight() const;
  // (longer side - 5 columns) / 2; callers add it in landscape to centre the keyboard.
  int LandscapeOffset() const;

  HeldSettings Settings;
  // From "KeepRightOnLandscape": 0 Left, 1 Center, 2 Right.
  int LandscapeMode = 0;
  // The screen's sides in pixels, fixed when the store is created.
  int ShorterSide = 0;
  int LongerSide = 0;
  bool WideScreen = false;
  SettingText SurfacesFolder{};
  std::array<SettingText, kSentenceSlotCount> SentenceSlots{};
  SettingText WebText{};
  std::array<SettingText, kCommandSlotCount> CommandSlots{};

 private:
  HeldSettings Defaults() const;
  void ReadScreenSides();
  void ReadLandscapeMode();
};
