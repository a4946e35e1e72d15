#pragma once
// What the search tests share: the three layouts with their letter tables and a way to type on
// them, a dictionary made by the builder with user words beside it, a provider whose case
// conversions are ASCII (and é/É), recent words, and candidate lists rendered as one line.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/recent_words.h"
#include "engine/api/surface_provider.h"
#include "engine/core/text_conversion.h"
#include "engine/western/user_trie.h"
#include "engine/western_search/search_state.h"
#include "tools/dictbuild/image_fixture.h"

namespace search_test {

inline constexpr char kSmallE = '\xE9';
inline constexpr char kCapitalE = '\xC9';

struct Layout {
  int keyboardType;
  std::uint16_t firstCode;
  std::vector<std::string> letters;

  LetterTable Table() const { return letters; }
};

// One letter a key (entry 28 empty, as the keyboard builds it).
inline const Layout kQwerty{kKeyboardFullQwerty,
                            kQwertyLetterFirst,
                            {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d",    "f", "g",
                             "h", "j", "k", "l", "'", "z", "x", "c", "v", "b", "n", "m", "\xE9", ""}};
// Two letters a key, in alphabetical pairs.
inline const Layout kVexa{
    kKeyboardVexa,
    kVexaKeyFirst,
    {"ab", "cd", "ef", "gh", "ij", "kl", "mn", "op", "qr", "st", "uv", "wx", "yz", "'\xE9", ""}};
// The telephone groups; group 300 has no letters.
inline const Layout kPhonePad{
    kKeyboardPhonePad, kPhonePadGroupFirst, {"", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"}};

inline char LowerLetter(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c == kCapitalE ? kSmallE : c;
}

// The keys that type the text on the layout: a capital is typed as a capital; a character no key
// carries is sent as itself.
inline std::vector<KeyInput> Type(const Layout& layout, std::string_view text) {
  std::vector<KeyInput> keys;
  for (const char c : text) {
    const char lower = LowerLetter(c);
    const auto key =
        std::find_if(layout.letters.begin(), layout.letters.end(),
                     [&](const std::string& letters) { return letters.find(lower) != std::string::npos; });
    const bool capital = lower != c;
    if (key == layout.letters.end()) {
      keys.emplace_back(static_cast<unsigned char>(c), 0);
    } else {
      keys.emplace_back(static_cast<std::uint16_t>(layout.firstCode + (key - layout.letters.begin())),
                        capital);
    }
  }
  return keys;
}

// Candidates as "word:priority", with "!" after a demoted one and "+" after a prediction.
inline std::string Render(const std::vector<Candidate>& candidates) {
  std::string line;
  for (const Candidate& candidate : candidates) {
    if (!line.empty()) line += ' ';
    line += NarrowText(candidate.word.View()) + ":" + std::to_string(candidate.priority);
    if (candidate.demoted) line += '!';
    if (candidate.kind == 1) line += '+';
  }
  return line;
}

// Case conversions of a Latin surface whose dictionary coding is its display coding.
class CaseProvider final : public SurfaceProvider {
 public:
  int Load() override { return 1; }
  void Unload() override {}
  std::uint32_t GetPopupFlag() override { return 0; }
  std::uint32_t GetEngineType() override { return kEngineWestern; }
  void GetKeyRecord(int, KeyRecord* out) override { *out = {}; }
  void GetExtraKeyRecord(int, KeyRecord* out) override { *out = {}; }
  int GetGroupKeyCount(int) override { return 0; }
  void GetGroupKeyRecord(int, int, KeyRecord* out) override { *out = {}; }
  LanguageEngine* GetEngine() override { return nullptr; }
  const char16_t* GetName() override { return u"English"; }
  void AppendKeyOutput(char16_t, std::vector<char16_t>*) override {}
  bool IsCapital(char16_t c) override { return (c >= u'A' && c <= u'Z') || c == 0xC9; }
  char16_t ToUpperChar(char16_t c) override {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
    return c == 0xE9 ? char16_t{0xC9} : c;
  }
  char16_t ToLowerChar(char16_t c) override {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    return c == 0xC9 ? char16_t{0xE9} : c;
  }
  char16_t UpperCodedChar(char16_t c) override { return ToUpperChar(c); }
  char16_t LowerCodedChar(char16_t c) override { return ToLowerChar(c); }
  char16_t EncodeChar(char16_t c) override { return c; }
  char16_t DecodeChar(char16_t c) override { return c; }
  bool LowerString(char16_t* text) override {
    bool lowered = false;
    for (; *text != 0; ++text) {
      lowered = lowered || IsCapital(*text);
      *text = ToLowerChar(*text);
    }
    return lowered;
  }
  void UpperString(char16_t* text) override {
    for (; *text != 0; ++text) *text = ToUpperChar(*text);
  }
  void EncodeString(char16_t*) override {}
  void DecodeString(char16_t*) override {}
  bool GetLanguageId(int* out) override {
    *out = 0;
    return true;
  }
};

// The user's last words, newest last in the constructor's list.
class FakeRecentWords final : public RecentWords {
 public:
  explicit FakeRecentWords(std::vector<std::u16string> oldestFirst) : words_(std::move(oldestFirst)) {}
  // A word the list holds but cannot deliver, as a damaged list would.
  void FailAt(int index) { failingIndex_ = index; }

  int Last(char16_t* out) override { return At(out, 0); }
  void Clear() override { words_.clear(); }
  int Count() override { return static_cast<int>(words_.size()); }
  int At(char16_t* out, int index) override {
    std::fill_n(out, kWordBufferUnits, u'\0');
    if (index < 0 || index >= Count() || index == failingIndex_) return 0;
    const std::u16string& word = words_[words_.size() - 1 - static_cast<std::size_t>(index)];
    std::copy_n(word.begin(), std::min(word.size(), kMaxWordUnits), out);
    return 1;
  }
  void Add(const Candidate& word) override { words_.emplace_back(word.word.View()); }

 private:
  std::vector<std::u16string> words_;
  int failingIndex_ = -1;
};

// A builder-made image and a user word tree, with the engine state the searches fill.
struct SearchFixture {
  explicit SearchFixture(std::string_view sourceText) : image(sourceText) {}
  explicit SearchFixture(std::vector<std::uint8_t> imageBytes) : image(std::move(imageBytes)) {}

  // Each user word is "display level"; its key is the display lower-cased.
  void AddUserWord(std::string_view display, int level) {
    std::string key(display);
    std::transform(key.begin(), key.end(), key.begin(), LowerLetter);
    userWords.Insert(key, display, level);
  }
  SearchDictionary Dictionary() { return {image.View(), userWords}; }

  ImageFixture image;
  UserTrie userWords;
  CaseProvider provider;
  EngineSearchState engine{Dictionary(), provider, {}, {}};
};

}  // namespace search_test
