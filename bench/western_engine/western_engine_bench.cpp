// The Western engine on the build's real dictionaries: the candidate query after every key of a
// real text typed on Full QWERTY and on the Phone Pad (the mean and the slow tail of one key), the
// making of the English engine, and the process's memory with every surface of the device tree
// loaded.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/resident_memory.h"
#include "engine/surface/provider_registry.h"
#include "engine/western_engine/western_engine.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"
#include "tools/probe/keystroke_savings.h"
#include "tools/probe/word_typing.h"

namespace {

constexpr char16_t kSurfaces[] = u"\\Program Files\\Skarlund\\Surfaces";
// A real English text every Debian system has.
constexpr char kText[] = "/usr/share/common-licenses/GPL-3";

std::u16string Folder(std::u16string_view name) {
  return std::u16string(kSurfaces) + u"\\" + std::u16string(name);
}

// The provider of a surface folder, loaded with its engine as the engine DLL makes them.
SurfaceProvider* LoadedSurface(std::u16string_view name) {
  SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
  SurfaceProvider* provider = ProviderRegistry::Instance().GetOrCreate(Folder(name));
  if (provider == nullptr ||
      (!static_cast<SurfaceFolderProvider*>(provider)->IsLoaded() && provider->Load() != 1)) {
    return nullptr;
  }
  return provider->GetEngine() != nullptr ? provider : nullptr;
}

// The English surface, or null with the benchmark skipped.
SurfaceProvider* EnglishOrSkip(benchmark::State& state) {
  SurfaceProvider* english = LoadedSurface(u"english");
  if (english == nullptr) {
    state.SkipWithError(
        "no English surface with an engine: build the surfaces and english_dictionary targets");
  }
  return english;
}

std::u16string ReadText() {
  std::ifstream in(kText, std::ios::binary);
  return Utf8ToUtf16(std::string((std::istreambuf_iterator<char>(in)), {}));
}

// Every key sequence the text's words pass through, in typing order, with the committed words
// before each word as its context.
struct TypedText {
  struct Keystroke {
    std::vector<KeyInput> keys;
    std::size_t wordIndex = 0;
  };
  std::vector<std::u16string> words;
  std::vector<Keystroke> keystrokes;
};

TypedText TypeText(LanguageEngine& engine, const LetterLayout& layout) {
  TypedText typed;
  typed.words = TextWords(ReadText(), layout, engine);
  for (std::size_t w = 0; w < typed.words.size(); ++w) {
    const std::vector<KeyInput> keys = KeysFor(layout, engine, typed.words[w]);
    for (std::size_t n = 1; n <= keys.size() && n <= kMaxWordUnits; ++n) {
      typed.keystrokes.push_back(
          {std::vector<KeyInput>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n)), w});
    }
  }
  return typed;
}

double Percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

// The benchmark's argument for Full QWERTY with mistyping correction, the device's default.
constexpr int kFullQwertyWithCorrection = 100;

// One iteration types the whole text, a query after every key as the composition makes them.
void BM_GetCandidatesPerKey(benchmark::State& state) {
  SurfaceProvider* english = EnglishOrSkip(state);
  if (english == nullptr) return;
  LanguageEngine& engine = *english->GetEngine();
  const bool correction = state.range(0) == kFullQwertyWithCorrection;
  const LetterLayout layout = state.range(0) == kKeyboardPhonePad
                                  ? PhonePadLayout(*english, engine)
                                  : FullQwertyLayout(*english, engine, correction);
  const TypedText text = TypeText(engine, layout);
  if (text.keystrokes.empty()) {
    state.SkipWithError("no text to type");
    return;
  }
  std::vector<double> microseconds;
  for (auto _ : state) {
    CommittedWords recent;
    std::size_t committed = 0;
    for (const TypedText::Keystroke& keystroke : text.keystrokes) {
      for (; committed < keystroke.wordIndex; ++committed) {
        if (text.words[committed].empty()) {
          recent.Clear();
        } else {
          recent.Add(CommittedCandidate(engine, text.words[committed]));
        }
      }
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(engine.GetCandidates(keystroke.keys, {}, false, false, layout.keyboardType,
                                                    layout.letters, layout.secondLetters, &recent, false,
                                                    false, 0, nullptr));
      microseconds.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::vector<double> sorted = microseconds;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (const double us : sorted) total += us;
  state.counters["keys"] = static_cast<double>(text.keystrokes.size());
  state.counters["mean_us"] = total / static_cast<double>(sorted.size());
  state.counters["p50_us"] = Percentile(sorted, 0.50);
  state.counters["p99_us"] = Percentile(sorted, 0.99);
  state.counters["p999_us"] = Percentile(sorted, 0.999);
  state.counters["max_us"] = sorted.back();
  state.SetItemsProcessed(static_cast<std::int64_t>(sorted.size()));
  state.SetLabel(layout.name + (correction ? " with mistyping correction" : ""));
}
BENCHMARK(BM_GetCandidatesPerKey)
    ->Arg(kFullQwertyWithCorrection)
    ->Arg(kKeyboardFullQwerty)
    ->Arg(kKeyboardPhonePad)
    ->Unit(benchmark::kMillisecond);

// The English engine made afresh: its image mapped and its user word list read.
void BM_EngineConstruction(benchmark::State& state) {
  SurfaceProvider* english = EnglishOrSkip(state);
  if (english == nullptr) return;
  for (auto _ : state) {
    WesternEngine engine(Folder(u"english"), *english,
                         [](const LanguageEngine*) { return std::vector<PeerEngine>(); });
    benchmark::DoNotOptimize(&engine);
  }
}
BENCHMARK(BM_EngineConstruction)->Unit(benchmark::kMicrosecond);

// Before any benchmark loads a surface.
const long startResidentKibibytes = ResidentKibibytes();

// Every surface folder of the device tree loaded with its engine, then the English text typed
// once in mixed-language input, so every image is walked. Resident memory counts the pages of
// the mapped images that were read.
void BM_MemoryWithEverySurface(benchmark::State& state) {
  SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
  const std::string surfaces = DeviceRoot() + "/Program Files/Skarlund/Surfaces";
  for (auto _ : state) {
    int loaded = 0;
    std::uintmax_t imageBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(surfaces)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_directory() || !LoadedSurface(Utf8ToUtf16(name))) continue;
      ++loaded;
      std::error_code ignored;
      imageBytes += std::filesystem::file_size(entry.path() / (name + ".img"), ignored);
    }
    const long afterLoad = ResidentKibibytes();
    SurfaceProvider* english = LoadedSurface(u"english");
    if (english != nullptr) {
      LanguageEngine& engine = *english->GetEngine();
      const LetterLayout layout = FullQwertyLayout(*english, engine, false);
      CommittedWords recent;
      for (const TypedText::Keystroke& keystroke : TypeText(engine, layout).keystrokes) {
        engine.GetCandidates(keystroke.keys, {}, false, false, layout.keyboardType, layout.letters,
                             layout.secondLetters, &recent, false, true, 0, nullptr);
      }
    }
    state.counters["surfaces"] = loaded;
    state.counters["image_kib"] = static_cast<double>(imageBytes / 1024);
    state.counters["rss_start_kib"] = static_cast<double>(startResidentKibibytes);
    state.counters["rss_loaded_kib"] = static_cast<double>(afterLoad);
    state.counters["rss_typed_kib"] = static_cast<double>(ResidentKibibytes());
  }
}
BENCHMARK(BM_MemoryWithEverySurface)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
