/*
 * Checks the registry calls within one process, each test on a device root of its own. The
 * fixture's helpers create, open, set and read keys and close the recorded handles at the end,
 * while the tests compare results, sizes and bytes exactly. They cover values, names, enumeration,
 * deletion, handles and files that cannot be used as a registry.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/temp_device_root.h"

namespace {

using Bytes = std::vector<BYTE>;

// Keys made through Create and Open are recorded in opened_ and closed in TearDown, which runs
// before root_ is destroyed. A test that calls the registry directly closes its own keys.
class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HKEY key : opened_) RegCloseKey(key);
  }

  HKEY Create(HKEY parent, const char16_t* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
              ERROR_SUCCESS);
    opened_.push_back(key);
    return key;
  }
  LONG Open(HKEY parent, const char16_t* path, HKEY* key) {
    const LONG result = RegOpenKeyExW(parent, path, 0, KEY_ALL_ACCESS, key);
    // Only a successful open yields a handle to close later.
    if (result == ERROR_SUCCESS) opened_.push_back(*key);
    return result;
  }
  static LONG Set(HKEY key, const char16_t* name, DWORD type, const Bytes& data) {
    return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  }
  // The value's type and bytes, read with a buffer of exactly its size.
  static std::pair<DWORD, Bytes> Get(HKEY key, const char16_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call reports just the type and the size, which then sizes the buffer
    // for the second call.
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    Bytes data(size);
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
    return {type, data};
  }

  TempDeviceRoot root_;
  std::vector<HKEY> opened_;
};

TEST_F(RegistryTest, ValuesKeepTheirTypeAndExactBytes) {
  const HKEY key = Create(HKEY_CLASSES_ROOT, u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}");
  const struct {
    const char16_t* name;
    DWORD type;
    Bytes data;
  } cases[] = {
      {u"28", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF}},
      {u"SetDefault", REG_SZ, {'1', 0}},        // no terminator stored
      {u"Odd", REG_SZ, {'a', 0, 'b'}},          // odd length kept
      {u"Terminated", REG_SZ, {'x', 0, 0, 0}},  // terminator kept when given
      {u"Count", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
      {u"Empty", REG_BINARY, {}},
      {u"Other", 7, {1, 2, 3}},
  };
  for (const auto& value : cases) ASSERT_EQ(Set(key, value.name, value.type, value.data), ERROR_SUCCESS);
  // Reading starts only after every value is stored, so a value that disturbed another one would
  // show up here.
  for (const auto& value : cases) {
    SCOPED_TRACE(std::string(value.name, value.name + std::char_traits<char16_t>::length(value.name)));
    EXPECT_EQ(Get(key, value.name), std::make_pair(value.type, value.data));
  }
  ASSERT_EQ(Set(key, u"28", REG_SZ, {'2', 0}), ERROR_SUCCESS);  // a set replaces type and bytes
  EXPECT_EQ(Get(key, u"28"), std::make_pair(REG_SZ, Bytes{'2', 0}));
}

TEST_F(RegistryTest, SmallBuffersGetMoreDataAndLargeOnesTheShorterSize) {
  const HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Halvex");
  ASSERT_EQ(Set(key, u"v", REG_BINARY, {1, 2, 3, 4, 5}), ERROR_SUCCESS);

  BYTE buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  DWORD type = 0;
  // The value has 5 bytes: a buffer of 4 is refused, and one of 8 is accepted below.
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  // On refusal size tells how many bytes are needed, so a caller can retry with a buffer that
  // fits.
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(buffer[0], 9) << "nothing is copied into a buffer that is too small";

  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 5u);
  // Only the 5 stored bytes are written; the last three keep their 9s.
  EXPECT_EQ(Bytes(buffer, buffer + 8), (Bytes{1, 2, 3, 4, 5, 9, 9, 9}));

  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS) << "exists";
  // A buffer without a size is refused, since the call could not know how much fits.
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NullAndEmptyNamesAreTheDefaultValue) {
  const HKEY key = Create(HKEY_CLASSES_ROOT, u"CLSID\\{X}\\InprocServer32");
  // Written under a null name, then read and deleted under an empty one: both must reach the same
  // value.
  ASSERT_EQ(Set(key, nullptr, REG_SZ, {'d', 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(Get(key, u"").second, (Bytes{'d', 0, 0, 0}));
  ASSERT_EQ(RegDeleteValueW(key, u""), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
  DWORD disposition = 0;
  const HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Skarlund", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // Both parts of the path differ in case, yet the existing key is opened and no second one is
  // made.
  Create(HKEY_CURRENT_USER, u"SOFTWARE\\skarlund", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  ASSERT_EQ(Set(key, u"KeepRightOnLandscape", REG_SZ, {'1', 0}), ERROR_SUCCESS);
  // The second set changes the data but neither adds a value nor changes the spelling, as the
  // enumeration below shows.
  ASSERT_EQ(Set(key, u"KEEPRIGHTONLANDSCAPE", REG_SZ, {'2', 0}), ERROR_SUCCESS);
  EXPECT_EQ(Get(key, u"keeprightonlandscape").second, (Bytes{'2', 0}));

  char16_t name[32];
  DWORD length = 32;
  ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"KeepRightOnLandscape");
  // The call above replaced length with the name's length, so the buffer's capacity has to be set
  // again before each call.
  length = 32;
  EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  HKEY software = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"software", &software), ERROR_SUCCESS);
  length = 32;
  ASSERT_EQ(RegEnumKeyExW(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"Skarlund");
}

// The names are deliberately not in alphabetical order, so sorted output would fail. Each name
// serves for a value and for a subkey, which are enumerated separately.
TEST_F(RegistryTest, EnumerationFollowsCreationOrderAndReportsShortBuffers) {
  const HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Halvex");
  for (const char16_t* name : {u"Zeta", u"Alpha", u"Mid"}) {
    ASSERT_EQ(Set(key, name, REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    Create(key, name);
  }
  ASSERT_EQ(Set(key, u"Zeta", REG_BINARY, {7, 0, 0, 0}), ERROR_SUCCESS);  // a rewrite keeps its place

  std::u16string values;
  std::u16string keys;
  char16_t name[16];
  for (DWORD index = 0;; ++index) {
    // Length and size are both input and output, so each round starts again from the full
    // capacities.
    DWORD length = 16;
    BYTE data[4];
    DWORD size = 4;
    const LONG result = RegEnumValueW(key, index, name, &length, nullptr, nullptr, data, &size);
    if (result == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(result, ERROR_SUCCESS);
    // The first data byte becomes a digit: Zeta with 7 gives "Zeta=7 ".
    values += std::u16string(name, length) + u"=" + char16_t(u'0' + data[0]) + u" ";
  }
  for (DWORD index = 0;; ++index) {
    DWORD length = 16;
    const LONG result = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(result, ERROR_SUCCESS);
    keys += std::u16string(name, length) + u" ";
  }
  EXPECT_EQ(values, u"Zeta=7 Alpha=1 Mid=1 ");
  EXPECT_EQ(keys, u"Zeta Alpha Mid ");

  DWORD length = 4;  // "Zeta" needs 5 units with its terminator
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // A name buffer that is too short leaves length as it was, unlike the data size below, which
  // becomes the 4 bytes needed.
  EXPECT_EQ(length, 4u);
  length = 16;
  BYTE small[2];
  DWORD size = 2;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
}

TEST_F(RegistryTest, DeletingAKeyTakesEverythingUnderIt) {
  const HKEY clsid = Create(HKEY_CLASSES_ROOT, u"CLSID");
  const HKEY server = Create(clsid, u"{X}\\InprocServer32");
  ASSERT_EQ(Set(server, nullptr, REG_SZ, {'p', 0}), ERROR_SUCCESS);
  const HKEY sibling = Create(clsid, u"{Y}");

  // Deletes {X} by another spelling, together with InprocServer32 and its value, while a handle to
  // that subkey is still open.
  ASSERT_EQ(RegDeleteKeyW(clsid, u"{x}"), ERROR_SUCCESS);
  HKEY key = nullptr;
  EXPECT_EQ(Open(clsid, u"{X}", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(Open(HKEY_CLASSES_ROOT, u"CLSID\\{X}\\InprocServer32", &key), ERROR_FILE_NOT_FOUND);
  // The handle itself is still valid, so the result is ERROR_KEY_DELETED and not
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegQueryValueExW(server, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(Set(server, nullptr, REG_SZ, {}), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyW(clsid, u"{X}"), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(Open(clsid, u"{Y}", &key), ERROR_SUCCESS) << "siblings stay";
  EXPECT_EQ(RegDeleteKeyW(sibling, nullptr), ERROR_SUCCESS) << "an empty name deletes the key itself";
  // The same empty name on a root is refused, so the roots cannot be deleted.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, nullptr), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, BadHandlesAndPathsAreRefused) {
  HKEY key = nullptr;
  // A doubled or leading backslash gives an empty path component, which is refused and not
  // skipped.
  EXPECT_EQ(Open(HKEY_CLASSES_ROOT, u"CLSID\\\\X", &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(Open(HKEY_CLASSES_ROOT, u"\\CLSID", &key), ERROR_BAD_PATHNAME);
  const std::u16string tooLong(kMaxRegistryKeyNameLength + 1, u'k');
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, tooLong.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);

  // A multiple of 4 in the range of open keys, but not handed out: from 0x1000 in steps of 4, 1306
  // handles come before it.
  const HKEY forged = reinterpret_cast<HKEY>(std::uintptr_t{0x2468});
  EXPECT_EQ(RegQueryValueExW(forged, u"x", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(forged), ERROR_INVALID_HANDLE);

  HKEY closed = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"A", 0, nullptr, 0, 0, nullptr, &closed, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
  // A second close is reported, because the first removed the handle from the table.
  EXPECT_EQ(RegCloseKey(closed), ERROR_INVALID_HANDLE);
  // Closing a root succeeds without effect; the flush after it still accepts the handle.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AnOpenKeyKeepsItsDatabaseWhenTheRootChanges) {
  const HKEY key = Create(HKEY_CLASSES_ROOT, u"First");
  {
    // Makes another, empty root current for this block, so the root handle finds no "First" there
    // while key still writes to the database it was opened in.
    TempDeviceRoot other;
    HKEY missing = nullptr;
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, u"First", &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Set(key, u"v", REG_BINARY, {1}), ERROR_SUCCESS);
  }
  // The value written during the block is found in the first database.
  EXPECT_EQ(Get(key, u"v").second, Bytes{1});
}

// A file that is no registry of ours stays as it is, and every call says so.
TEST_F(RegistryTest, ADamagedDatabaseGivesAnErrorAndIsLeftAlone) {
  const std::string garbage = "this is not a database, but somebody's file\n";
  // Written before the test's first registry call, so that call already meets the foreign file.
  std::ofstream(root_.Host("registry.db").string()) << garbage;
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_BADDB);
  EXPECT_EQ(RegQueryValueExW(HKEY_CLASSES_ROOT, u"x", nullptr, nullptr, nullptr, nullptr), ERROR_BADDB);
  std::ifstream file(root_.Host("registry.db").string());
  // The refused calls must not have replaced, truncated or extended the file.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), garbage);
}

TEST_F(RegistryTest, AMissingDeviceRootCannotBeOpened) {
  // The folder that would hold the database is missing, so no file can be created. That gives
  // ERROR_CANTOPEN, not the ERROR_BADDB of a file with the wrong content.
  SetDeviceRoot(root_.Host("no/such/folder").string());
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_CANTOPEN);
}

}  // namespace
