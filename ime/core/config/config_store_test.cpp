/*
 * Exercises the settings store through registry values, setters and layout metrics. Tests that
 * need a certain value or screen set it before building a store, because the store reads both in
 * its constructor. Changes are checked in memory and in the raw registry value, and a second store
 * plays the part of the next start. Stores are built directly, not taken from Instance, whose
 * single store would carry state from one test into the next.
 */
#include "ime/core/config/config_store.h"

#include <gtest/gtest.h>

#include "ime/core/config/settings_test_support.h"
#include "platform/services/recording_host_services.h"

namespace {

using ConfigStoreTest = SettingsKeyTest;

// The held settings by their ids, as the store's users name them.
const std::pair<int, int HeldSettings::*> kHeld[] = {
    {0, &HeldSettings::AutoSpace},
    {1, &HeldSettings::SaveNewWordsSilently},
    {2, &HeldSettings::PredictiveInput},
    {3, &HeldSettings::InlineDefaultWord},
    {5, &HeldSettings::PadSideMirrored},
    {28, &HeldSettings::KeyboardSize},
    {35, &HeldSettings::FullQwerty},
    {36, &HeldSettings::AnimateTransitions},
    {37, &HeldSettings::RecentWordsContext},
    {38, &HeldSettings::BackspaceAtLeft},
    {39, &HeldSettings::PredictNextWord},
    {40, &HeldSettings::ShortSlideThreshold},
    {41, &HeldSettings::MixedLanguageInput},
    {42, &HeldSettings::SoundEffects},
    {43, &HeldSettings::PhonePad},
    {45, &HeldSettings::BigChineseFont},
    {46, &HeldSettings::VagueInput},
    {47, &HeldSettings::StrokeSupport},
    {48, &HeldSettings::Option48},
    {49, &HeldSettings::GbkCharacters},
    {50, &HeldSettings::ButtonPressEffect},
    {51, &HeldSettings::Vibration},
    {52, &HeldSettings::WholeSentencePrediction},
    {53, &HeldSettings::NoSwipeLayoutSwitch},
    {54, &HeldSettings::ToolbarHidden},
    {55, &HeldSettings::SymbolPadPinned},
    {56, &HeldSettings::LargeToolbar},
    {57, &HeldSettings::LastNonEnglishSurface},
    {58, &HeldSettings::MistypingCorrection},
};

// An id missing from the table fails the test but still returns 0, so the caller's remaining
// checks run.
int Held(const ConfigStore& store, int id) {
  for (const auto& [heldId, field] : kHeld)
    if (heldId == id) return store.Settings.*field;
  ADD_FAILURE() << "setting " << id << " is not held";
  return 0;
}

// Setting 28 is expected to be 0 because the fixture's screen, 480 x 640, is not wide; on a wide
// one the default would be 1.
TEST_F(ConfigStoreTest, AnEmptyKeyGivesEveryDefault) {
  const std::pair<int, int> defaults[] = {
      {0, 1},  {1, 1},  {2, 1},  {3, 0},  {5, 1},  {28, 0}, {35, 1}, {36, 1},  {37, 1}, {38, 0},
      {39, 1}, {40, 1}, {41, 0}, {42, 0}, {43, 0}, {45, 0}, {46, 0}, {47, 0},  {48, 1}, {49, 1},
      {50, 1}, {51, 0}, {52, 0}, {53, 0}, {54, 0}, {55, 0}, {56, 0}, {57, -1}, {58, 1},
  };
  // Catches a setting added to kHeld without an expected default here, which the loop below would
  // pass over.
  ASSERT_EQ(std::size(defaults), std::size(kHeld));
  const ConfigStore store;
  for (const auto& [id, value] : defaults) EXPECT_EQ(Held(store, id), value) << "setting " << id;
  for (const SettingText& slot : store.SentenceSlots) EXPECT_EQ(TextOf(slot), u"<wait to be defined!>");
  for (const SettingText& slot : store.CommandSlots) EXPECT_EQ(TextOf(slot), u"<wait to be defined!>");
  EXPECT_EQ(TextOf(store.WebText), u".net");
  EXPECT_EQ(store.LandscapeMode, 0);
  // Reads the field itself, since a call to SurfacesFolderPath would try to fill it.
  EXPECT_EQ(TextOf(store.SurfacesFolder), u"") << "empty until first used";
  EXPECT_EQ(ConfigStore::kAutoRepeatDelay, 500);
  EXPECT_EQ(ConfigStore::kAutoRepeatPeriod, 50);
}

TEST_F(ConfigStoreTest, AWideScreenDefaultsToTheLargeKeyboard) {
  // The limit is 1.5: 800 / 480 and 400 / 240 are about 1.67, while 640 / 480 and 320 / 240 are
  // about 1.33.
  for (auto [width, height, wide] :
       {std::tuple{800, 480, true}, {400, 240, true}, {640, 480, false}, {240, 320, false}}) {
    ASSERT_TRUE(ConfigureScreen(width, height, 0));
    const ConfigStore store;
    EXPECT_EQ(store.WideScreen, wide) << width << "x" << height;
    EXPECT_EQ(store.Settings.KeyboardSize, wide ? 1 : 0) << width << "x" << height;
  }
}

// Each stored value, alone in the key, and what the store then holds.
TEST_F(ConfigStoreTest, StoredValuesThatCannotBeSettingsGiveTheDefault) {
  // Each row's numbers differ where it matters. Accepted values are not the default: setting 0
  // defaults to 1 and must hold 0. The rejected bytes for 39 are zeros, so reading them as a
  // number would give 0 instead of the default 1.
  const struct {
    const char16_t* name;
    DWORD type;
    Bytes stored;
    int id;
    int held;
    // Whether loading the value puts one entry in the debug output.
    bool traced;
  } cases[] = {
      {u"0", REG_BINARY, IntBytes(0), 0, 0, false},
      {u"57", REG_BINARY, IntBytes(3), 57, 3, false},
      {u"38", REG_DWORD, IntBytes(1), 38, 1, false},
      {u"39", REG_BINARY, {0, 0}, 39, 1, true},              // too short
      {u"39", REG_BINARY, {0, 0, 0, 0, 0, 0}, 39, 1, true},  // too long
      {u"39", REG_SZ, Utf16Bytes(u"0\0"), 39, 1, true},      // four bytes, but text
      {u"28", REG_BINARY, IntBytes(-2), 28, -2, false},
      {u"28", REG_BINARY, IntBytes(1), 28, 1, false},
      {u"28", REG_BINARY, IntBytes(2), 28, 0, true},  // beyond the tabled sizes
      {u"28", REG_BINARY, IntBytes(-3), 28, 0, true},
      {u"28", REG_BINARY, IntBytes(0x7FFFFFFF), 28, 0, true},
      {u"46", REG_BINARY, IntBytes(1), 46, 1, false},
      {u"47", REG_BINARY, IntBytes(1), 47, 1, false},
  };
  for (const auto& value : cases) {
    SCOPED_TRACE(std::string(value.name, value.name + std::char_traits<char16_t>::length(value.name)));
    SetRaw(value.name, value.type, value.stored);
    // Exists before the store is built, because the trace is written during construction.
    RecordingHostServices host;
    const ConfigStore store;
    EXPECT_EQ(Held(store, value.id), value.held);
    EXPECT_EQ(host.DebugOutput().size(), value.traced ? 1u : 0u);
    EXPECT_EQ(Raw(value.name).second, value.stored) << "the stored value is left as it is";
    // Keeps the rows independent: a bad 39 left behind would add its own trace to the rows for 28.
    Remove(value.name);
  }
}

TEST_F(ConfigStoreTest, TheLandscapeModeComesFromItsText) {
  const std::pair<std::u16string_view, int> cases[] = {
      {u"0", 0}, {u"1", 1}, {u"2", 2}, {u"right", 2}, {u"", 2}};
  for (const auto& [text, mode] : cases) {
    SetRaw(u"KeepRightOnLandscape", REG_SZ, Utf16Bytes(text));
    // A new store for each text, since the mode is read only in the constructor.
    EXPECT_EQ(ConfigStore().LandscapeMode, mode);
  }
}

// Covers the ends of the ranges: settings 7 and 14 are sentence slots 1 and 8, and 34 is command
// slot 4. Setting 8 is left unset to show that its slot keeps the placeholder.
TEST_F(ConfigStoreTest, SlotsAndTheWebTextLoadFromTheirValues) {
  SetRaw(u"7", REG_SZ, Utf16Bytes(u"See you soon"));
  SetRaw(u"14", REG_SZ, Utf16Bytes(u"Last"));
  SetRaw(u"27", REG_SZ, Utf16Bytes(u".org"));
  SetRaw(u"34", REG_SZ, Utf16Bytes(u"10000065000Copy"));
  const ConfigStore store;
  EXPECT_EQ(TextOf(store.SentenceSlots[0]), u"See you soon");
  EXPECT_EQ(TextOf(store.SentenceSlots[1]), u"<wait to be defined!>");
  EXPECT_EQ(TextOf(store.SentenceSlots[7]), u"Last");
  EXPECT_EQ(TextOf(store.WebText), u".org");
  EXPECT_EQ(TextOf(store.CommandSlots[3]), u"10000065000Copy");
}

TEST_F(ConfigStoreTest, ChangesAreWrittenAtOnceAndReadByTheNextStore) {
  ConfigStore store;
  // 40 units more than a slot holds, so the cut must show in memory, in the registry and in the
  // next store.
  const std::u16string longText(300, u's');
  store.SetSentenceSlot(1, longText.c_str());
  store.SetSentenceSlot(0, u"none");
  store.SetSentenceSlot(9, u"none");
  store.SetCommandSlot(4, u"01000013000Enter");
  store.SetCommandSlot(5, u"none");
  store.SetKeyboardSize(-1);
  // SaveSetting writes only the registry, so the field is set first and its address passed.
  store.Settings.BackspaceAtLeft = 1;
  EXPECT_EQ(store.SaveSetting(38, &store.Settings.BackspaceAtLeft), ERROR_SUCCESS);

  EXPECT_EQ(TextOf(store.SentenceSlots[0]), longText.substr(0, 260));
  EXPECT_EQ(Raw(u"7"), std::make_pair(REG_SZ, Utf16Bytes(longText.substr(0, 260))));
  // Settings 6, 15 and 35 are where sentence slots 0 and 9 and command slot 5 would have landed
  // had they been accepted.
  EXPECT_EQ(Raw(u"6").first, 0u);
  EXPECT_EQ(Raw(u"15").first, 0u);
  EXPECT_EQ(Raw(u"35").first, 0u);
  EXPECT_EQ(Raw(u"34"), std::make_pair(REG_SZ, Utf16Bytes(u"01000013000Enter")));
  EXPECT_EQ(Raw(u"28"), std::make_pair(REG_BINARY, IntBytes(-1)));
  EXPECT_EQ(Raw(u"38"), std::make_pair(REG_BINARY, IntBytes(1)));

  // Built while the first store is still alive, and able to learn of its changes only through the
  // registry.
  const ConfigStore next;
  EXPECT_EQ(TextOf(next.SentenceSlots[0]), longText.substr(0, 260));
  EXPECT_EQ(TextOf(next.CommandSlots[3]), u"01000013000Enter");
  EXPECT_EQ(next.Settings.KeyboardSize, -1);
  EXPECT_EQ(next.Settings.BackspaceAtLeft, 1);
}

TEST_F(ConfigStoreTest, TheKeyboardSizeIsKeptWithinItsTable) {
  ConfigStore store;
  // The first two requests lie beyond either end and move to the nearest bound; 0 is in range and
  // passes unchanged.
  for (auto [asked, held] : {std::pair{5, 1}, {-9, -2}, {0, 0}}) {
    store.SetKeyboardSize(asked);
    EXPECT_EQ(store.Settings.KeyboardSize, held);
    // The registry must get the clamped size, not the one asked for.
    EXPECT_EQ(Raw(u"28").second, IntBytes(held));
  }
}

// Failed writes are not reported; the value in memory stays changed.
TEST_F(ConfigStoreTest, WithoutTheClassKeyTheStoreRunsOnDefaults) {
  // Removed before the store is built, so that its reads fail as well as the later writes.
  RemoveClassKey();
  ConfigStore store;
  EXPECT_EQ(store.Settings.LastNonEnglishSurface, -1);
  store.SetSentenceSlot(2, u"kept in memory");
  store.SetKeyboardSize(1);
  EXPECT_EQ(TextOf(store.SentenceSlots[1]), u"kept in memory");
  EXPECT_EQ(store.Settings.KeyboardSize, 1);
  // SaveSetting hands the failure to its caller, unlike the two setters above, which return
  // nothing.
  EXPECT_NE(store.SaveSetting(0, &store.Settings.AutoSpace), ERROR_SUCCESS);
}

// The metrics of one store on one screen. MetricsOf and the table rows fill the fields by
// position, so a change of their order must be made in all three places.
struct Metrics {
  int unit, screenWidth, screenHeight, column, narrowColumn, key, row, keyboardHeight, keyboardSize, offset;
  bool operator==(const Metrics&) const = default;
};

// Lets a failed EXPECT_EQ show labelled sizes; without it GoogleTest would print the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Metrics& m) {
  return out << "u" << m.unit << " " << m.screenWidth << "x" << m.screenHeight << " col " << m.column << "/"
             << m.narrowColumn << " key " << m.key << " row " << m.row << " kb " << m.keyboardHeight
             << " size " << m.keyboardSize << " offset " << m.offset;
}

// Most of these getters query the orientation themselves, so the screen must not change between
// them.
Metrics MetricsOf(const ConfigStore& store) {
  return {store.Unit(),           store.ScreenWidth(),       store.ScreenHeight(),
          store.ColumnWidth(),    store.NarrowColumnWidth(), store.KeyHeight(),
          store.RowHeight(),      store.KeyboardHeight(),    store.KeyboardSize(),
          store.LandscapeOffset()};
}

// For "VGA portrait, Large" the unit is 480 / 240 = 2, the column 2 * 48 = 96, the key 2 * 40 = 80
// and the row 2 * 42 = 84; four rows make 336, and the offset is (640 - 5 * 96) / 2 = 80. In
// "short landscape" five columns of 64 exceed the 300 pixels, so the offset is -10.
TEST_F(ConfigStoreTest, MetricsAreWholeUnitsForEachScreen) {
  const struct {
    const char* screen;
    int width, height, rotation, size;
    Metrics metrics;
  } cases[] = {
      {"QVGA portrait", 240, 320, 0, 0, {1, 240, 320, 48, 40, 34, 36, 144, 0, 40}},
      {"QVGA landscape", 240, 320, 90, 0, {1, 320, 240, 64, 54, 26, 28, 112, -2, 0}},
      {"VGA portrait", 480, 640, 0, 0, {2, 480, 640, 96, 80, 68, 72, 288, 0, 80}},
      {"VGA portrait, X Small", 480, 640, 0, -2, {2, 480, 640, 96, 80, 48, 52, 208, -2, 80}},
      {"VGA portrait, Small", 480, 640, 0, -1, {2, 480, 640, 96, 80, 56, 60, 240, -1, 80}},
      {"VGA portrait, Large", 480, 640, 0, 1, {2, 480, 640, 96, 80, 80, 84, 336, 1, 80}},
      {"VGA landscape, Large", 480, 640, 270, 1, {2, 640, 480, 128, 108, 52, 56, 224, -2, 0}},
      {"wide landscape", 800, 480, 0, 1, {2, 800, 480, 160, 132, 52, 56, 224, -2, 0}},
      {"wide portrait", 800, 480, 90, 1, {2, 480, 800, 96, 80, 80, 84, 336, 1, 160}},
      {"narrower than 240", 200, 300, 0, 0, {1, 200, 300, 48, 40, 34, 36, 144, 0, 30}},
      {"short landscape", 240, 300, 90, 0, {1, 300, 240, 64, 54, 26, 28, 112, -2, -10}},
  };
  for (const auto& screen : cases) {
    SCOPED_TRACE(screen.screen);
    // Must precede the store, which fixes its sides when it is built.
    ASSERT_TRUE(ConfigureScreen(screen.width, screen.height, screen.rotation));
    ConfigStore store;
    // Set in memory only, replacing the default for the screen. Landscape rows still expect size
    // -2, whatever is held here.
    store.Settings.KeyboardSize = screen.size;
    EXPECT_EQ(MetricsOf(store), screen.metrics);
  }
}

TEST_F(ConfigStoreTest, MetricsFollowARotationAtTheNextCall) {
  ConfigStore store;  // VGA portrait
  EXPECT_EQ(store.ScreenWidth(), 480);
  EXPECT_FALSE(ConfigStore::IsLandscape());
  // The same screen turned: the sides swap roles, and the row becomes 2 * 28 = 56.
  ASSERT_TRUE(ConfigureScreen(480, 640, 90));
  EXPECT_TRUE(ConfigStore::IsLandscape());
  EXPECT_EQ(store.ScreenWidth(), 640);
  EXPECT_EQ(store.RowHeight(), 56);
  EXPECT_EQ(store.KeyboardSize(), -2);
  EXPECT_EQ(store.Unit(), 2);
  // A different screen, not a turned one. The orientation is portrait again, but the width stays
  // 480, not 240.
  ASSERT_TRUE(ConfigureScreen(240, 320, 0));
  EXPECT_EQ(store.ScreenWidth(), 480) << "the sides are those of the store's creation";
}

}  // namespace
