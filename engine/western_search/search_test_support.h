#pragma once
// What the search tests share: the three layouts with their letter tables and a way to type on
// them, dictionaries loaded from a builder-made image with user words beside it, recent words,
// and candidate lists rendered as one line.

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/recent_words.h"
#include "engine/core/text_conversion.h"
#include "engine/western/test_coding_provider.h"
#include "engine/western/western_dictionary.h"
#include "engine/western_search/search_state.h"
#include "platform/testing/temp_device_root.h"
#include "tools/dictbuild/image_builder.h"
#include "tools/dictbuild/source_text.h"

namespace search_test {

// The dictionary letters of é and É on the test surface (TestCodingProvider).
inline constexpr char kSmallE = '\x82';
inline constexpr char kCapitalE = '\x90';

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
                             "h", "j", "k", "l", "'", "z", "x", "c", "v", "b", "n", "m", "\x82", ""}};
// Two letters a key, in alphabetical pairs.
inline const Layout kVexa{
    kKeyboardVexa,
    kVexaKeyFirst,
    {"ab", "cd", "ef", "gh", "ij", "kl", "mn", "op", "qr", "st", "uv", "wx", "yz", "'\x82", ""}};
// The telephone groups; group 300 has no letters.
inline const Layout kPhonePad{
    kKeyboardPhonePad, kPhonePadGroupFirst, {"", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"}};

inline char LowerLetter(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c == kCapitalE ? kSmallE : c;
}

// The keys that type the text on the layout, the key whose own (first) letter it is before one
// that also stands for it: a capital is typed as a capital; a character no key carries is sent as
// itself.
inline std::vector<KeyInput> Type(const Layout& layout, std::string_view text) {
  std::vector<KeyInput> keys;
  for (const char c : text) {
    const char lower = LowerLetter(c);
    auto key = std::find_if(layout.letters.begin(), layout.letters.end(),
                            [&](const std::string& letters) { return letters.starts_with(lower); });
    if (key == layout.letters.end()) {
      key = std::find_if(layout.letters.begin(), layout.letters.end(), [&](const std::string& letters) {
        return letters.find(lower) != std::string::npos;
      });
    }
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

// One row of a table of searches: keys typed on a layout and the candidates expected, in order.
struct TypingCase {
  const char* name;
  const Layout* layout;
  std::string typed;
  bool capsLock;
  std::string expected;
};

inline void PrintTo(const TypingCase& row, std::ostream* out) { *out << row.name; }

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

// The image bytes the builder makes of a source text, for a test to damage before it loads them.
inline std::vector<std::uint8_t> ImageBytes(std::string_view sourceText) {
  return BuildImage(ReadSourceText(sourceText, "fixture"));
}

// A surface folder of its own holding a builder-made image, its dictionaries loaded, and the
// engine state the searches fill.
struct SearchFixture {
  explicit SearchFixture(std::string_view sourceText) : SearchFixture(ImageBytes(sourceText)) {}
  explicit SearchFixture(const std::vector<std::uint8_t>& imageBytes) {
    device.WriteHostFile("Surfaces/english/english.img", std::string(imageBytes.begin(), imageBytes.end()));
    dictionary.LoadDictionaries(ImagePathOf(kFolder), UserListPathOf(kFolder), provider);
  }

  // A user word as the engine keeps it: its key is the display form lower-cased.
  void AddUserWord(std::string_view display, int level) {
    std::string key(display);
    std::transform(key.begin(), key.end(), key.begin(), LowerLetter);
    dictionary.UserWords().Insert(key, display, level);
  }

  static constexpr char16_t kFolder[] = u"\\Surfaces\\english";
  TempDeviceRoot device{"search"};
  TestCodingProvider provider;
  WesternDictionary dictionary;
  EngineSearchState engine{dictionary, provider, {}, {}};
};

}  // namespace search_test
