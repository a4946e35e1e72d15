#include "bench/chinese_conversion/pinyin_converter.h"

#if SKARLUND_HAVE_SUNPINYIN
#include <sunpinyin.h>

#include <filesystem>

namespace {

// sunpinyin's context with its Simplified language model and pinyin trie, full pinyin.
class SunpinyinConverter final : public PinyinConverter {
 public:
  bool Load(const std::string& folder) {
    if (!data_.loadResource((folder + "/lm_sc.t3g").c_str(), (folder + "/pydict_sc.bin").c_str()))
      return false;
    context_.setCoreData(&data_);
    return true;
  }
  std::string Name() const override { return "sunpinyin"; }
  // Only the best sentence: this bench does not choose this engine's candidates one by one.
  std::optional<std::u16string> Convert(const std::string& pinyin, ConversionMode mode,
                                        ConversionScore& score) override {
    if (mode == ConversionMode::kTapFirst) return std::nullopt;
    CQuanpinSegmentor segmentor;
    // The segmentor's helpers, each left disabled: no fuzzy syllables, corrections or fuzzy
    // segments, as the other engines run.
    segmentor.setGetFuzzySyllablesOp(&fuzzySyllables_);
    segmentor.setGetCorrectionPairOp(&corrections_);
    segmentor.setGetFuzzySegmentsOp(&fuzzySegments_);
    context_.clear();
    for (const char letter : pinyin) {
      const auto start = std::chrono::steady_clock::now();
      segmentor.push(static_cast<unsigned char>(letter));
      context_.buildLattice(&segmentor);
      wstring best;
      context_.getBestSentence(best, 0);
      score.AddKey(MillisecondsSince(start));
    }
    wstring best;
    context_.getBestSentence(best, 0);
    std::u16string text;
    for (const TWCHAR c : best) {
      if (c <= 0xFFFF) text.push_back(static_cast<char16_t>(c));
    }
    return text;
  }

 private:
  // Declared before the context that points to it, so it is destroyed after it.
  CIMIData data_;
  CIMIContext context_;
  CGetFuzzySyllablesOp<CPinyinData> fuzzySyllables_;
  CGetCorrectionPairOp corrections_;
  CGetFuzzySegmentsOp fuzzySegments_;
};

}  // namespace

std::unique_ptr<PinyinConverter> MakeSunpinyinConverter() {
  const std::string folder = SKARLUND_SUNPINYIN_DATA;
  if (!std::filesystem::exists(folder + "/lm_sc.t3g")) return nullptr;
  auto converter = std::make_unique<SunpinyinConverter>();
  if (!converter->Load(folder)) return nullptr;
  return converter;
}

#else

std::unique_ptr<PinyinConverter> MakeSunpinyinConverter() { return nullptr; }

#endif
