// Our Chinese engine and the Debian pinyin engines that are installed, on the same test set of
// everyday sentences typed key by key, as whole sentences and tap-first: sentences right,
// character accuracy, mean and worst time of a key and the resident memory each adds (one row
// each; an absent engine is skipped). Then the time of one key of our engine alone.
// SKARLUND_PINYIN_TEST_SET names another test set.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "bench/chinese_conversion/pinyin_converter.h"
#include "bench/support/resident_memory.h"

namespace {

std::vector<PinyinTestLine> TestSet() {
  const char* named = std::getenv("SKARLUND_PINYIN_TEST_SET");
  std::ifstream in(named ? named : SKARLUND_SOURCE_DIR "/data/chinese/everyday_sentences.tsv",
                   std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return ParsePinyinTestSet(text);
}

void RunTestSet(benchmark::State& state, const std::function<std::unique_ptr<PinyinConverter>()>& make) {
  const std::vector<PinyinTestLine> lines = TestSet();
  if (lines.empty()) {
    state.SkipWithError("the test set is empty or missing");
    return;
  }
  const ConversionMode mode =
      state.range(0) != 0 ? ConversionMode::kWholeSentence : ConversionMode::kTapFirst;
  const double residentBefore = ResidentKibibytes() / 1024.0;
  const std::unique_ptr<PinyinConverter> converter = make();
  if (!converter) {
    state.SkipWithError("not installed");
    return;
  }
  ConversionScore score;
  for (auto _ : state) {
    score = {};
    for (const PinyinTestLine& line : lines) {
      const std::optional<std::u16string> converted = converter->Convert(line.pinyin, mode, score);
      if (!converted) {
        state.SkipWithError("no such mode here");
        return;
      }
      score.AddSentence(*converted, line.hanzi);
    }
  }
  state.SetLabel(converter->Name());
  state.counters["sentences_right"] = static_cast<double>(score.sentencesRight);
  state.counters["sentences"] = static_cast<double>(score.sentences);
  state.counters["char_accuracy"] = score.CharacterAccuracy();
  state.counters["mean_ms_per_key"] = score.MeanMsPerKey();
  state.counters["worst_ms_per_key"] = score.worstMs;
  state.counters["rss_mb"] = ResidentKibibytes() / 1024.0 - residentBefore;
}

// The first argument: the whole sentence (1) or tap-first (0). Ours takes mistyping correction
// (on is the device's default) as a second.
void BM_TestSet_Skarlund(benchmark::State& state) {
  const bool correction = state.range(1) != 0;
  RunTestSet(state, [&] { return MakeSkarlundConverter(correction); });
}
void BM_TestSet_Rime(benchmark::State& state) {
  RunTestSet(state, [] { return MakeRimeConverter(SKARLUND_BENCH_DATA_DIR "/rime_user"); });
}
void BM_TestSet_GooglePinyin(benchmark::State& state) { RunTestSet(state, MakeGooglePinyinConverter); }
void BM_TestSet_Sunpinyin(benchmark::State& state) { RunTestSet(state, MakeSunpinyinConverter); }
void BM_TestSet_Libime(benchmark::State& state) { RunTestSet(state, MakeLibimeConverter); }
BENCHMARK(BM_TestSet_Skarlund)
    ->ArgNames({"sentence", "correction"})
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// A peer runs the set once with whole sentences and once taking the first candidate.
void PeerModes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("sentence")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_TestSet_Rime)->Apply(PeerModes);
BENCHMARK(BM_TestSet_GooglePinyin)->Apply(PeerModes);
BENCHMARK(BM_TestSet_Sunpinyin)->Apply(PeerModes);
BENCHMARK(BM_TestSet_Libime)->Apply(PeerModes);

// One sentence of the test set a round, each key a query; the counter is the time of one key.
// The argument turns mistyping correction on.
void BM_SkarlundKey(benchmark::State& state) {
  const std::vector<PinyinTestLine> lines = TestSet();
  const std::unique_ptr<PinyinConverter> converter = MakeSkarlundConverter(state.range(0) != 0);
  if (!converter || lines.empty()) {
    state.SkipWithError("no engine DLL or chinese image in the build's device tree, or no test set");
    return;
  }
  ConversionScore score;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(converter->Convert(lines[next].pinyin, ConversionMode::kWholeSentence, score));
    next = (next + 1) % lines.size();
  }
  state.counters["key"] = benchmark::Counter(static_cast<double>(score.keys),
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkarlundKey)->ArgName("correction")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
