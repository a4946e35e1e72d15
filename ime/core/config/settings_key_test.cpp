/*
 * Tests the settings' registry functions against the raw bytes under the class key. The fixture
 * creates an empty key for each test; SetRaw and Raw bypass the functions under test, so stored
 * forms are checked apart from the readers. The tables run one value name through many byte
 * patterns, and the last test removes the key to see reads and writes fail.
 */
#include "ime/core/config/settings_key.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ime/core/config/setting_text.h"
#include "ime/core/config/settings_test_support.h"

namespace {

using ClassKeyTest = SettingsKeyTest;

TEST_F(ClassKeyTest, StringsAreStoredWithoutTerminatorAndReadBackIdentical) {
  ASSERT_TRUE(WriteClassKeyString(u"SurfaceFolder", u"\\Storage Card\\Surfaces"));
  EXPECT_EQ(Raw(u"SurfaceFolder"), std::make_pair(REG_SZ, Utf16Bytes(u"\\Storage Card\\Surfaces")));
  EXPECT_EQ(ReadSettingString(u"SurfaceFolder"), u"\\Storage Card\\Surfaces");

  const std::u16string longText(300, u'x');
  ASSERT_TRUE(WriteClassKeyString(u"6", longText.c_str()));
  // 260 units of 2 bytes each make 520 bytes, with no terminator stored.
  EXPECT_EQ(Raw(u"6").second.size(), 520u) << "cut at 260 units";
  EXPECT_EQ(ReadSettingString(u"6"), longText.substr(0, 260));
}

// Whatever bytes a value holds, a reader gets whole units, terminated and bounded.
TEST_F(ClassKeyTest, StringReadsAreTerminatedAndBounded) {
  const std::u16string units260(260, u'a');
  const struct {
    const char* what;
    Bytes stored;
    bool found;
    std::u16string text;
  } cases[] = {
      {"terminated", Utf16Bytes(std::u16string(u"on\0", 3)), true, u"on"},
      {"unterminated", Utf16Bytes(u"on"), true, u"on"},
      {"odd length", {'o', 0, 'n'}, true, u"o"},
      {"one byte", {'o'}, true, u""},
      {"empty", {}, true, u""},
      {"zero inside", Utf16Bytes(std::u16string(u"a\0b", 3)), true, u"a"},
      {"260 units, no terminator", Utf16Bytes(units260), true, units260},
      {"260 units and terminator", Utf16Bytes(units260 + u'\0'), true, units260},
      {"beyond 522 bytes", Utf16Bytes(units260 + u"bc"), false, u"untouched"},
  };
  // The limit lies between the last two cases: 260 units and a terminator take exactly 522 bytes
  // and are read, while 262 units take 524 and count as not found. An odd last byte is dropped, so
  // three bytes give one unit.
  for (const auto& value : cases) {
    SCOPED_TRACE(value.what);
    SetRaw(u"v", REG_SZ, value.stored);
    EXPECT_EQ(ClassKeyValueExists(u"v"), value.found);
    SettingText out{};
    // The buffer starts with known text, so a failed read that wrote to it would show.
    AssignSettingText(out, u"untouched");
    EXPECT_EQ(ReadClassKeyString(u"v", out), value.found);
    EXPECT_EQ(TextOf(out), value.text);
    EXPECT_EQ(out.back(), u'\0');
  }

  SetRaw(u"v", REG_SZ, Utf16Bytes(u"abcdef"));
  // The buffer is left uninitialized on purpose of the check: four units must come back as three
  // of text and a terminator.
  char16_t small[4];
  ASSERT_TRUE(ReadClassKeyString(u"v", small));
  EXPECT_EQ(std::u16string(small), u"abc") << "a smaller buffer is filled and terminated";
}

TEST_F(ClassKeyTest, NullAndEmptyNamesAreNeverValues) {
  // The registry keeps a key's default value under the empty name, so without the check on names
  // an empty name would find this value.
  SetRaw(u"", REG_SZ, Utf16Bytes(u"default value"));
  SettingText out{};
  AssignSettingText(out, u"kept");
  // The cast gives both list entries the same pointer type; a bare nullptr would keep the list's
  // type from being deduced.
  for (LPCWSTR name : {static_cast<LPCWSTR>(nullptr), u""}) {
    EXPECT_FALSE(ClassKeyValueExists(name));
    EXPECT_FALSE(ReadClassKeyString(name, out));
    EXPECT_FALSE(WriteClassKeyString(name, u"x"));
    EXPECT_THROW(ReadSettingString(name), std::runtime_error);
  }
  EXPECT_EQ(TextOf(out), u"kept");
  EXPECT_FALSE(WriteClassKeyString(u"7", nullptr));
  // The refused write of x must not have replaced the default value.
  EXPECT_EQ(Raw(u"").second, Utf16Bytes(u"default value"));
}

TEST_F(ClassKeyTest, IntegerSettingsAreExactlyFourBytes) {
  const struct {
    const char* what;
    DWORD type;
    Bytes stored;
    bool readable;
    int value;
  } cases[] = {
      {"binary", REG_BINARY, {1, 0, 0, 0}, true, 1},
      {"negative", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF}, true, -1},
      {"little-endian", REG_BINARY, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
      {"a dword", REG_DWORD, {2, 0, 0, 0}, true, 2},
      {"three bytes", REG_BINARY, {1, 0, 0}, false, 0},
      {"five bytes", REG_BINARY, {1, 0, 0, 0, 0}, false, 0},
      {"a string of four bytes", REG_SZ, Utf16Bytes(u"12"), false, 0},
  };
  // The string 12 is also 4 bytes long, so only its type makes it unreadable as an integer.
  for (const auto& value : cases) {
    SCOPED_TRACE(value.what);
    SetRaw(u"40", value.type, value.stored);
    // Existence does not depend on type or exact size, so malformed values count as existing as
    // well.
    EXPECT_TRUE(ClassKeyValueExists(u"40"));
    // The fallback 77 differs from every stored value in the table, so it cannot be mistaken for a
    // successful read.
    EXPECT_EQ(ReadSettingDwordOr(40, 77), value.readable ? value.value : 77);
    if (value.readable) {
      EXPECT_EQ(ReadSettingDword(40), value.value);
    } else {
      // The exception is caught by hand because its message is checked too, not just its type.
      try {
        ReadSettingDword(40);
        ADD_FAILURE() << "read";
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "setting not found.");
      }
    }
  }
  Remove(u"40");
  EXPECT_EQ(ReadSettingDwordOr(40, 77), 77);
  EXPECT_THROW(ReadSettingDword(40), std::runtime_error);

  EXPECT_EQ(WriteSettingDword(57, -2), ERROR_SUCCESS);
  // As a 32-bit number -2 is 0xFFFFFFFE, stored with its lowest byte FE first.
  EXPECT_EQ(Raw(u"57"), std::make_pair(REG_BINARY, Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
}

// Without the class key (the input method is not registered) nothing is read and nothing written:
// the key is opened, never created.
TEST_F(ClassKeyTest, WithoutTheClassKeyReadsFindNothingAndWritesFail) {
  RemoveClassKey();
  EXPECT_FALSE(WriteClassKeyString(u"SetDefault", u"1"));
  EXPECT_NE(WriteSettingDword(0, 1), ERROR_SUCCESS);
  EXPECT_FALSE(ClassKeyValueExists(u"SetDefault"));
  EXPECT_EQ(ReadSettingDwordOr(0, 5), 5);
  HKEY key = nullptr;
  // The key must still be missing after the failed writes, which shows that they did not create
  // it.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, 0, &key), ERROR_FILE_NOT_FOUND);
}

}  // namespace
