// Keystroke savings with three candidates shown and the next-word top-3 hit rate on the same
// held-out text of English, Spanish and Italian, typed by the same method: the engine (Full QWERTY
// with mistyping correction) as shipped, learning nothing, and learning the text as the
// keyboard's commits teach it (in a copy of the surface, started from the shipped data each run);
// presage in its static setup and in its default one, which learns the text as it goes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/western_quality/presage_typing.h"
#include "platform/text/utf16.h"
#include "tools/probe/keystroke_savings.h"
#include "tools/probe/learning_device.h"
#include "tools/probe/letter_tables.h"
#include "tools/probe/quality_table.h"
#include "tools/probe/surface_session.h"

namespace {

constexpr std::size_t kVisible = 3;
// Words of each text typed: presage takes milliseconds a prediction.
constexpr std::size_t kWords = 800;

struct Language {
  const char* folder;
  const char* presageModel;
};
// The benchmark's argument indexes this table, so its range at the registration must grow with it.
constexpr Language kLanguages[] = {{"english", "en"}, {"spanish", "es"}, {"italian", "it"}};

// Opened on the first call and shared by the runs of all languages; when opening gives null, that
// null is kept and not tried again.
SurfaceSession* Session() {
  static std::unique_ptr<SurfaceSession> session = [] {
    std::string error;
    return SurfaceSession::Open(&error);
  }();
  return session.get();
}

void BM_SavingsBesidePresage(benchmark::State& state) {
  const Language& language = kLanguages[state.range(0)];
  state.SetLabel(language.folder);
  SurfaceSession* session = Session();
  SurfaceProvider* provider = session != nullptr ? session->Find(Utf8ToUtf16(language.folder)) : nullptr;
  LanguageEngine* engine = provider != nullptr ? provider->GetEngine() : nullptr;
  std::u16string text;
  for (const QualitySource& source : ReadQualityManifest(SKARLUND_QUALITY_MANIFEST)) {
    if (source.folder != language.folder) continue;
    std::ifstream in(source.text, std::ios::binary);
    text = Utf8ToUtf16(std::string((std::istreambuf_iterator<char>(in)), {}));
  }
  if (engine == nullptr || text.empty()) {
    state.SkipWithError("the surface or its held-out text is missing");
    return;
  }
  const LetterLayout layout = FullQwertyLayout(*provider, *engine, true);
  std::vector<std::u16string> words = TextWords(text, layout, *engine);
  if (words.size() > kWords) words.resize(kWords);
  std::u16string sample;
  for (const std::u16string& word : words) sample += (word.empty() ? u". " : word + u" ");
  if (!PresageSavings({}, language.presageModel, kVisible, PresageSetup::kStatic)) {
    state.SkipWithError("presage is not installed");
    return;
  }
  for (auto _ : state) {
    const KeystrokeSavings ours = MeasureSavings(sample, *engine, layout, kVisible, false);
    std::string error;
    const std::unique_ptr<LearningDevice> device = LearningDevice::Open(language.folder, &error);
    SurfaceProvider* learningProvider =
        device ? device->Session().Find(Utf8ToUtf16(language.folder)) : nullptr;
    LanguageEngine* learningEngine = learningProvider != nullptr ? learningProvider->GetEngine() : nullptr;
    if (learningEngine == nullptr) {
      state.SkipWithError(("the surface cannot learn in a copy: " + error).c_str());
      return;
    }
    const KeystrokeSavings learned =
        MeasureSavings(sample, *learningEngine, FullQwertyLayout(*learningProvider, *learningEngine, true),
                       kVisible, false, Learning::kAsTheKeyboard);
    const KeystrokeSavings fixed =
        *PresageSavings(words, language.presageModel, kVisible, PresageSetup::kStatic);
    const KeystrokeSavings learning =
        *PresageSavings(words, language.presageModel, kVisible, PresageSetup::kLearning);
    state.counters["words"] = static_cast<double>(ours.words);
    state.counters["saved_pct"] = ours.SavedPercent();
    state.counters["learning_saved_pct"] = learned.SavedPercent();
    state.counters["learning_next_top3_pct"] = learned.PredictedPercent();
    state.counters["presage_saved_pct"] = learning.SavedPercent();
    state.counters["presage_static_saved_pct"] = fixed.SavedPercent();
    state.counters["next_top3_pct"] = ours.PredictedPercent();
    state.counters["presage_next_top3_pct"] = learning.PredictedPercent();
    state.counters["presage_static_next_top3_pct"] = fixed.PredictedPercent();
  }
}
BENCHMARK(BM_SavingsBesidePresage)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
