/*
 * Feeds letters one at a time to a libime context and reads back either its best sentence or the
 * text left by repeatedly selecting the first candidate. The factory loads the dictionary and
 * language model into a PinyinIME that the converter then owns. One context serves all lines, so
 * each conversion starts by clearing it.
 */
#include "bench/chinese_conversion/pinyin_converter.h"

#if SKARLUND_HAVE_LIBIME
#include <libime/core/userlanguagemodel.h>
#include <libime/pinyin/pinyincontext.h>
#include <libime/pinyin/pinyindictionary.h>
#include <libime/pinyin/pinyinime.h>

#include <filesystem>

#include "platform/text/utf16.h"

namespace {

// libime's pinyin context over its Simplified system dictionary and language model, full pinyin
// without fuzzy syllables.
class LibimeConverter final : public PinyinConverter {
 public:
  explicit LibimeConverter(std::unique_ptr<libime::PinyinIME> ime)
      : ime_(std::move(ime)), context_(ime_.get()) {}
  std::string Name() const override { return "libime"; }
  std::optional<std::u16string> Convert(const std::string& pinyin, ConversionMode mode,
                                        ConversionScore& score) override {
    context_.clear();
    for (const char letter : pinyin) {
      const auto start = std::chrono::steady_clock::now();
      context_.type(std::string_view(&letter, 1));
      // The text is built before the clock is read, so its cost counts in the key's time.
      if (!context_.candidates().empty()) shownLength_ = context_.candidates().front().toString().size();
      score.AddKey(MillisecondsSince(start));
    }
    if (mode == ConversionMode::kWholeSentence) return Utf8ToUtf16(context_.sentence());
    // Stops once the selections cover all the input. A first candidate that spans every letter
    // ends it after one choice; the letter count bounds the rest.
    for (std::size_t choice = 0;
         !context_.selected() && !context_.candidates().empty() && choice < pinyin.size(); ++choice)
      context_.select(0);
    return Utf8ToUtf16(context_.selectedSentence());
  }

 private:
  // Declared before context_, which holds a pointer to it: members are built in this order and
  // destroyed in reverse.
  std::unique_ptr<libime::PinyinIME> ime_;
  libime::PinyinContext context_;
  // The first candidate is made into text each key, as an input method shows it.
  std::size_t shownLength_ = 0;
};

}  // namespace

std::unique_ptr<PinyinConverter> MakeLibimeConverter() {
  const std::string dictionary = SKARLUND_LIBIME_DICTIONARY;
  const std::string model = SKARLUND_LIBIME_MODEL;
  // A missing file gives null here, which the caller can skip, before any load is tried.
  if (!std::filesystem::exists(dictionary) || !std::filesystem::exists(model)) return nullptr;
  auto words = std::make_unique<libime::PinyinDictionary>();
  words->load(libime::PinyinDictionary::SystemDict, dictionary.c_str(), libime::PinyinDictFormat::Binary);
  auto ime = std::make_unique<libime::PinyinIME>(std::move(words),
                                                 std::make_unique<libime::UserLanguageModel>(model.c_str()));
  return std::make_unique<LibimeConverter>(std::move(ime));
}

#else

std::unique_ptr<PinyinConverter> MakeLibimeConverter() { return nullptr; }

#endif
