/*
 * Two maps, each the reverse of the other, do the coding. Case is worked out on display letters,
 * so the methods for coded letters decode, change case and encode again. The string methods apply
 * the single-letter ones in place, up to the terminating 0.
 */
#pragma once
// A surface provider for tests of the dictionaries: ASCII letters code as themselves, the display
// letters é and É as the dictionary letters 0x82 and 0x90 (so display and dictionary text differ),
// and nothing else of the surface is used.

#include <map>

#include "engine/api/surface_provider.h"

class TestCodingProvider : public SurfaceProvider {
 public:
  int Load() override { return 1; }
  void Unload() override {}
  std::uint32_t GetPopupFlag() override { return 0; }
  std::uint32_t GetEngineType() override { return kEngineWestern; }
  void GetKeyRecord(int, KeyRecord*) override {}
  void GetExtraKeyRecord(int, KeyRecord*) override {}
  int GetGroupKeyCount(int) override { return 0; }
  void GetGroupKeyRecord(int, int, KeyRecord*) override {}
  LanguageEngine* GetEngine() override { return nullptr; }
  const char16_t* GetName() override { return u"Test"; }
  void AppendKeyOutput(char16_t, std::vector<char16_t>*) override {}
  bool IsCapital(char16_t c) override { return (c >= u'A' && c <= u'Z') || c == u'\u00C9'; }
  char16_t ToUpperChar(char16_t c) override {
    // Lower-case ASCII lies 32 above its capital: 'a' is 0x61 and 'A' is 0x41. A character with no
    // capital here comes back as it is.
    return c == u'\u00E9' ? u'\u00C9' : c >= u'a' && c <= u'z' ? c - 32 : c;
  }
  char16_t ToLowerChar(char16_t c) override {
    return IsCapital(c) ? (c == u'\u00C9' ? u'\u00E9' : c + 32) : c;
  }
  // Coded 0x82 decodes to é, is raised to É and encodes to 0x90. Raising 0x82 directly would leave
  // it unchanged, as it is no display letter.
  char16_t UpperCodedChar(char16_t c) override { return EncodeChar(ToUpperChar(DecodeChar(c))); }
  char16_t LowerCodedChar(char16_t c) override { return EncodeChar(ToLowerChar(DecodeChar(c))); }
  char16_t EncodeChar(char16_t c) override { return Lookup(encode_, c); }
  char16_t DecodeChar(char16_t c) override { return Lookup(decode_, c); }
  bool LowerString(char16_t* text) override {
    bool lowered = false;
    for (; *text; ++text) {
      // Tested before the letter is overwritten, because afterwards it is no longer a capital.
      lowered |= IsCapital(*text);
      *text = ToLowerChar(*text);
    }
    return lowered;
  }
  void UpperString(char16_t* text) override {
    for (; *text; ++text) *text = ToUpperChar(*text);
  }
  void EncodeString(char16_t* text) override {
    for (; *text; ++text) *text = EncodeChar(*text);
  }
  void DecodeString(char16_t* text) override {
    for (; *text; ++text) *text = DecodeChar(*text);
  }
  bool GetLanguageId(int* out) override {
    *out = 4;
    return false;
  }

 private:
  static char16_t Lookup(const std::map<char16_t, char16_t>& map, char16_t c) {
    const auto found = map.find(c);
    // A character without an entry codes as itself, which is why the maps need no ASCII letters.
    return found == map.end() ? c : found->second;
  }

  // A pair added here needs its reverse in decode_, or text would not come back the same after
  // coding and decoding.
  std::map<char16_t, char16_t> encode_{{u'\u00E9', 0x82}, {u'\u00C9', 0x90}};
  std::map<char16_t, char16_t> decode_{{0x82, u'\u00E9'}, {0x90, u'\u00C9'}};
};
