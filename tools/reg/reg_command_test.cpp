/*
 * Runs the registry command in process against the device root of each test and checks the exit
 * status and the text on both streams. Runs within a test share that root, so what one sets the
 * next can query or delete. The last test leaves the command aside and checks the conversion
 * between texts and registry bytes directly.
 */
#include "tools/reg/reg_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/registry/registry.h"
#include "platform/testing/device_root_test.h"
#include "tools/reg/reg_data.h"

namespace {

class RegCommandTest : public DeviceRootTest {
 protected:
  struct Result {
    int status;
    std::string out, err;
  };
  // Runs the command on this test's device root.
  Result Run(std::vector<std::string> arguments) {
    // Put in front because ParseRequest looks for --root in the first argument only.
    arguments.insert(arguments.begin(), {"--root", root_.string()});
    std::ostringstream out, err;
    const int status = RunRegCommand(arguments, out, err);
    return {status, out.str(), err.str()};
  }
};

const char kClassKey[] = "HKCR\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";

TEST_F(RegCommandTest, SetValuesPrintAsTheyWereGiven) {
  EXPECT_EQ(Run({"set", kClassKey, "/ve", "/d", "Skarlund"}).status, 0);
  EXPECT_EQ(Run({"set", kClassKey, "/v", "SetDefault", "/d", "1"}).status, 0);
  EXPECT_EQ(Run({"set", kClassKey, "/v", "28", "/t", "REG_BINARY", "/d", "FFFFFFFF"}).status, 0);
  // Type names are taken in any case. -2 wraps to 4294967296 - 2, which the query below prints as
  // 0xfffffffe.
  EXPECT_EQ(Run({"set", kClassKey, "/v", "Count", "/t", "reg_dword", "/d", "-2"}).status, 0);
  // Setting a value in a subkey that does not exist creates the subkey.
  EXPECT_EQ(Run({"set", std::string(kClassKey) + "\\InprocServer32", "/ve", "/d", "skarlund.dll"}).status, 0);

  const Result query = Run({"query", kClassKey});
  EXPECT_EQ(query.status, 0) << query.err;
  // Values come in the order they were set. The subkey is a bare line, since /s is not given.
  EXPECT_EQ(query.out,
            "HKEY_CLASSES_ROOT\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}\n"
            "    (Default)    REG_SZ    Skarlund\n"
            "    SetDefault    REG_SZ    1\n"
            "    28    REG_BINARY    FFFFFFFF\n"
            "    Count    REG_DWORD    0xfffffffe\n"
            "HKEY_CLASSES_ROOT\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}\\InprocServer32\n");

  // The path asked for keeps the typed "clsid", while the names below it come from enumeration in
  // the case they were created with. The lookup itself ignores case.
  EXPECT_EQ(Run({"query", "hkey_classes_root\\clsid", "/s"}).out,
            "HKEY_CLASSES_ROOT\\clsid\n"
            "\n"
            "HKEY_CLASSES_ROOT\\clsid\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}\n"
            "    (Default)    REG_SZ    Skarlund\n"
            "    SetDefault    REG_SZ    1\n"
            "    28    REG_BINARY    FFFFFFFF\n"
            "    Count    REG_DWORD    0xfffffffe\n"
            "\n"
            "HKEY_CLASSES_ROOT\\clsid\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}\\InprocServer32\n"
            "    (Default)    REG_SZ    skarlund.dll\n");
  EXPECT_EQ(Run({"query", kClassKey, "/v", "setdefault"}).out,
            "HKEY_CLASSES_ROOT\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}\n"
            "    setdefault    REG_SZ    1\n")
      << "a value is found in any case and shown as asked for";
}

TEST_F(RegCommandTest, DeleteRemovesAValueOrAKeyWithEverythingUnderIt) {
  // Creates Halvex on the way to Deep; the next line then adds a value to the existing key.
  Run({"set", "HKLM\\Software\\Halvex\\Deep", "/v", "a", "/d", "x"});
  Run({"set", "HKLM\\Software\\Halvex", "/v", "b", "/d", "y"});
  EXPECT_EQ(Run({"delete", "HKLM\\Software\\Halvex", "/v", "b"}).status, 0);
  // The key is still there, so the failure comes from the value alone.
  EXPECT_EQ(Run({"query", "HKLM\\Software\\Halvex", "/v", "b"}).status, 1);
  EXPECT_EQ(Run({"delete", "HKLM\\Software\\Halvex"}).status, 0);
  // Deep still held its value when Halvex was deleted, so this shows that a key goes with its
  // subkeys.
  const Result missing = Run({"query", "HKLM\\Software\\Halvex\\Deep"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "ERROR: the key or value does not exist (error 2)\n");
  // A bare root leaves the subkey empty, and the registry refuses to delete it.
  EXPECT_EQ(Run({"delete", "HKLM"}).status, 1) << "a root stays";
}

TEST_F(RegCommandTest, WrongUsageIsExplained) {
  // In order: unknown command, no key, unknown root, an option of another command, unknown type,
  // data that does not fit its type, and /v without a name. The data case is refused in Set and
  // the others while parsing, yet all give status 2.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"list", "HKCR"},
                                             {"query"},
                                             {"query", "HKXX\\A"},
                                             {"query", "HKCR", "/d", "x"},
                                             {"set", "HKCR\\A", "/t", "REG_MULTI_SZ"},
                                             {"set", "HKCR\\A", "/t", "REG_DWORD", "/d", "12x"},
                                             {"set", "HKCR\\A", "/v"}}) {
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, 2) << arguments[0];
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with "ERROR: ".
    EXPECT_EQ(result.err.rfind("ERROR: ", 0), 0u) << result.err;
  }
}

TEST_F(RegCommandTest, ADamagedDatabaseIsReported) {
  WriteHostFile("registry.db", "no database");
  const Result result = Run({"query", "HKCR"});
  // The arguments are sound, so this is a failure and not wrong usage.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "ERROR: the registry database is damaged or is no registry (error 1009)\n");
}

TEST(RegDataTest, TextsBecomeTheBytesOfTheirType) {
  using Bytes = std::vector<BYTE>;
  // An empty `bytes` means the text must be refused. The dword cases mark the limits: 4294967295
  // is accepted and one more is not, and -2147483649 is too low. Dwords are stored low byte first.
  // Strings go from UTF-8 to UTF-16 without a terminator, so the three letters of the last case
  // make six bytes.
  const struct {
    DWORD type;
    std::string text;
    std::optional<Bytes> bytes;
  } cases[] = {
      {REG_DWORD, "1", Bytes{1, 0, 0, 0}},
      {REG_DWORD, "0x1234ABCD", Bytes{0xCD, 0xAB, 0x34, 0x12}},
      {REG_DWORD, "-1", Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
      {REG_DWORD, "4294967295", Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
      {REG_DWORD, "4294967296", std::nullopt},
      {REG_DWORD, "-2147483649", std::nullopt},
      {REG_DWORD, "", std::nullopt},
      {REG_BINARY, "0a0B", Bytes{0x0A, 0x0B}},
      {REG_BINARY, "", Bytes{}},
      {REG_BINARY, "abc", std::nullopt},
      {REG_BINARY, "0g", std::nullopt},
      {REG_SZ, "\xC3\xA9t\xC3\xA9", Bytes{0xE9, 0, 't', 0, 0xE9, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRegData(c.type, c.text), c.bytes) << c.text;
  // The x after the zero unit must not appear.
  EXPECT_EQ(FormatRegData(REG_SZ, {'o', 0, 'k', 0, 0, 0, 'x', 0}), "ok") << "up to the terminator";
  EXPECT_EQ(FormatRegData(REG_DWORD, {1, 2}), "0102") << "a dword of another size shows its bytes";
  // Type 7, REG_MULTI_SZ on Windows, has no name in this tool and is shown by its number.
  EXPECT_EQ(RegTypeName(7), "REG_TYPE_7");
}

}  // namespace
