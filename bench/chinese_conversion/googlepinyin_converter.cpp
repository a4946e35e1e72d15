/*
 * Types a line into libgooglepinyin by searching each longer prefix of its letters, timing every
 * search, and reads candidate 0 as the answer. The library's functions take no handle, so the
 * decoder is shared by the whole process: the factory opens it, the converter's destructor closes
 * it, and two converters must not be alive together.
 */
#include "bench/chinese_conversion/pinyin_converter.h"

#if SKARLUND_HAVE_GOOGLEPINYIN
#include <googlepinyin/pinyinime.h>

#include <filesystem>

namespace {

// libgooglepinyin with its system dictionary; its user dictionary in the build tree.
class GooglePinyinConverter final : public PinyinConverter {
 public:
  ~GooglePinyinConverter() override { ime_pinyin::im_close_decoder(); }
  std::string Name() const override { return "libgooglepinyin"; }
  std::optional<std::u16string> Convert(const std::string& pinyin, ConversionMode mode,
                                        ConversionScore& score) override {
    ime_pinyin::im_reset_search();
    std::size_t found = 0;
    for (std::size_t typed = 1; typed <= pinyin.size(); ++typed) {
      const auto start = std::chrono::steady_clock::now();
      // The search takes the whole prefix, not the new letter: "ni" is searched with length 1,
      // then 2.
      found = ime_pinyin::im_search(pinyin.data(), typed);
      ime_pinyin::char16 text[64] = {};
      if (found > 0) ime_pinyin::im_get_candidate(0, text, 63);
      score.AddKey(MillisecondsSince(start));
    }
    // Choosing the first candidate until one is left: that one is the whole fixed text.
    if (mode == ConversionMode::kTapFirst) {
      // One choice per letter at most, so the loop ends even if the count never falls to one.
      for (std::size_t choice = 0; found > 1 && choice < pinyin.size(); ++choice)
        found = ime_pinyin::im_choose(0);
    }
    // Zeroed, with 63 of its 64 units offered, so the text is terminated for the string
    // constructor below.
    ime_pinyin::char16 text[64] = {};
    if (found == 0 || !ime_pinyin::im_get_candidate(0, text, 63)) return u"";
    return std::u16string(reinterpret_cast<const char16_t*>(text));
  }
};

}  // namespace

std::unique_ptr<PinyinConverter> MakeGooglePinyinConverter() {
  const std::string dictionary = SKARLUND_GOOGLEPINYIN_DICTIONARY;
  if (!std::filesystem::exists(dictionary)) return nullptr;
  const std::string user = std::string(SKARLUND_BENCH_DATA_DIR) + "/googlepinyin_user.dat";
  if (!ime_pinyin::im_open_decoder(dictionary.c_str(), user.c_str())) return nullptr;
  return std::make_unique<GooglePinyinConverter>();
}

#else

std::unique_ptr<PinyinConverter> MakeGooglePinyinConverter() { return nullptr; }

#endif
