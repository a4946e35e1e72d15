/*
 * Checks the switch of the input method from three sides: KickwellMain with its default panel
 * calls, KickwellMain with a scripted panel, and the program started through the shell. SetRaw
 * plants the setting that decides whether a switch is tried. The outcome is read back through
 * Current, or from the recorded calls where the panel is scripted.
 */
#include "startup/kickwell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/registry/registry_bytes.h"
#include "platform/testing/device_root_test.h"
#include "setup/setup_test_support.h"
#include "setup/skarlund_class_id.h"

namespace {

// Stands for the input method in use before the switch; it has to differ from SkarlundClassId, or
// the tests could not tell a switch from none.
constexpr CLSID kOtherKeyboard{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

class KickwellTest : public DeviceRootTest {
 protected:
  // Writes the bytes as given, with no terminator added, and creates the class key if it is
  // absent. The ASSERT leaves this helper only; the calling test goes on.
  static void SetRaw(const char16_t* name, DWORD type, const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  }
  static CLSID Current() {
    CLSID current{};
    EXPECT_TRUE(SipGetCurrentIM(&current));
    return current;
  }
};

TEST_F(KickwellTest, SwitchesOnlyWhenSetDefaultIsExactlyOne) {
  const std::vector<BYTE> one = RegistryBytesOfText(u"1");
  // For setDefault, nullopt writes no value at all, while {REG_SZ, {}} writes one without bytes.
  // The explicit length 2 keeps the NUL of u"1\0" in the string, which would otherwise end before
  // it.
  const struct {
    const char* what;
    bool registered;  // as an input method of the panel
    std::optional<std::pair<DWORD, std::vector<BYTE>>> setDefault;
    bool oursCurrentBefore, oursCurrentAfter;
  } cases[] = {
      {"1 with another current", true, {{REG_SZ, one}}, false, true},
      {"1 while already current", true, {{REG_SZ, one}}, true, true},
      {"1 with a terminator", true, {{REG_SZ, RegistryBytesOfText(std::u16string(u"1\0", 2))}}, false, true},
      {"1 as binary bytes", true, {{REG_BINARY, one}}, false, true},
      {"0", true, {{REG_SZ, RegistryBytesOfText(u"0")}}, false, false},
      {"1 and a space", true, {{REG_SZ, RegistryBytesOfText(u"1 ")}}, false, false},
      {"empty", true, {{REG_SZ, {}}}, false, false},
      {"no value", true, std::nullopt, false, false},
      {"no class key", false, std::nullopt, false, false},
      {"a class the panel refuses", false, {{REG_SZ, one}}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what earlier rows left: otherwise "a class the panel refuses" would still find our
    // method registered, and "no value" the value of the row before.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, u"CLSID");
    RegisterInputMethod(kOtherKeyboard, u"Other");
    if (c.registered) RegisterInputMethod(SkarlundClassId(), u"Skarlund");
    if (c.setDefault) SetRaw(u"SetDefault", c.setDefault->first, c.setDefault->second);
    const CLSID before = c.oursCurrentBefore ? SkarlundClassId() : kOtherKeyboard;
    // Needs the registrations above, as the chosen method must be accepted for the row to start
    // from a known state.
    ASSERT_TRUE(SipSetCurrentIM(&before));

    EXPECT_EQ(KickwellMain(), 0);
    EXPECT_EQ(Current(), c.oursCurrentAfter ? SkarlundClassId() : kOtherKeyboard);
  }
}

// A panel that takes the switch but reports some other input method afterwards, or cannot tell
// which one is current.
TEST_F(KickwellTest, PutsThePreviousInputMethodBackWhenTheSwitchDidNotTake) {
  SetRaw(u"SetDefault", REG_SZ, RegistryBytesOfText(u"1"));
  // The first read is the method to save, the second the check after the switch. In "not taken"
  // the second still gives kOtherKeyboard, so ours is set and then the saved one: two sets. In
  // "nothing known to put back" the first read fails, so there is one set although the switch did
  // not take.
  const struct {
    const char* what;
    std::vector<std::optional<CLSID>> reads;  // what the panel answers, in order; nullopt a failure
    std::vector<CLSID> expectedSets;
  } cases[] = {
      {"taken", {kOtherKeyboard, SkarlundClassId()}, {SkarlundClassId()}},
      {"not taken", {kOtherKeyboard, kOtherKeyboard}, {SkarlundClassId(), kOtherKeyboard}},
      {"unreadable afterwards", {kOtherKeyboard, std::nullopt}, {SkarlundClassId(), kOtherKeyboard}},
      {"nothing known to put back", {std::nullopt, kOtherKeyboard}, {SkarlundClassId()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t read = 0;
    std::vector<CLSID> sets;
    const InputPanelCalls panel{[&](CLSID* clsid) {
                                  // at() throws if the tool reads more often than the row has
                                  // answers.
                                  const std::optional<CLSID> answer = c.reads.at(read++);
                                  if (answer) *clsid = *answer;
                                  return answer ? TRUE : FALSE;
                                },
                                [&](const CLSID* clsid) {
                                  sets.push_back(*clsid);
                                  // Reports success even in the rows where the switch fails:
                                  // KickwellMain ignores this result and judges by the second
                                  // read.
                                  return TRUE;
                                }};
    EXPECT_EQ(KickwellMain(panel), 0);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(sets, c.expectedSets);
  }
}

TEST_F(KickwellTest, TheProgramSwitchesTheDevicesPanelAndEndsWithZero) {
  RegisterInputMethod(kOtherKeyboard, u"Other");
  RegisterInputMethod(SkarlundClassId(), u"Skarlund");
  SetRaw(u"SetDefault", REG_SZ, RegistryBytesOfText(u"1"));
  ASSERT_TRUE(SipSetCurrentIM(&kOtherKeyboard));
  // The program runs in a process of its own, so the device root goes to it in the environment; it
  // must be this test's root for Current to see the switch. The quotes keep paths with spaces
  // whole.
  const std::string command =
      "SKARLUND_DEVICE_ROOT='" + root_.string() + "' '" + KICKWELL_PROGRAM + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, whose exit code means something only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Current(), SkarlundClassId());
}

}  // namespace
