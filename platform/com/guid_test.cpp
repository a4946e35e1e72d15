/*
 * Checks parsing, formatting and the device-style wrappers against one known id, with its text
 * written in mixed case.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

namespace {

constexpr CLSID kKeyboard{0x4A7E1D52, 0x93C0, 0x4f6b, {0xA1, 0xD8, 0x5E, 0x2B, 0x7C, 0x90, 0xF3, 0x14}};

TEST(GuidTest, ParsesTheBracedFormInEitherCase) {
  EXPECT_EQ(ParseGuid(u"{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}"), kKeyboard);
  EXPECT_EQ(ParseGuid(u"{4a7e1d52-93c0-4F6B-a1d8-5e2b7c90f314}"), kKeyboard);
}

TEST(GuidTest, RefusesEverythingButTheBracedForm) {
  // Several of these have the right 38 units and fail later: a blank for a dash, a dash one place
  // off, or a character that is no hex digit.
  for (const char16_t* text :
       {u"", u"4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314", u"{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314",
        u"{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314} ", u"{4A7E1D52 93C0-4f6b-A1D8-5E2B7C90F314}",
        u"{4A7E1D5-293C0-4f6b-A1D8-5E2B7C90F314}", u"{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F31G}",
        u"{4A7E1D52-93C0-4f6b-A1D85-E2B7C90F314}", u"{+A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}"}) {
    EXPECT_EQ(ParseGuid(text), std::nullopt) << testing::PrintToString(std::u16string(text).size());
  }
}

TEST(GuidTest, FormatsUpperCaseAndRoundTrips) {
  // The case of the input is not kept: 4f6b comes back as 4F6B.
  EXPECT_EQ(FormatGuid(kKeyboard), u"{4A7E1D52-93C0-4F6B-A1D8-5E2B7C90F314}");
  EXPECT_EQ(FormatGuid(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(ParseGuid(FormatGuid(kKeyboard)), kKeyboard);
}

TEST(GuidTest, DeviceFunctionsCheckTheirBuffers) {
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromString(u"{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}", &clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, kKeyboard));
  EXPECT_EQ(CLSIDFromString(u"Skarlund", &clsid), E_INVALIDARG);
  EXPECT_EQ(CLSIDFromString(nullptr, &clsid), E_INVALIDARG);

  char16_t text[39];
  // 38 units would hold the text but not its terminator, so nothing is written; 39 fits exactly,
  // and the result counts the terminator.
  EXPECT_EQ(StringFromGUID2(kKeyboard, text, 38), 0);
  EXPECT_EQ(StringFromGUID2(kKeyboard, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{4A7E1D52-93C0-4F6B-A1D8-5E2B7C90F314}");
}

}  // namespace
