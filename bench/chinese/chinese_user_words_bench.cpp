// Adding a word to a Chinese user dictionary that already holds many: the whole file is surveyed
// only when its used size is new to the process, so an add should cost the same at any size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/chinese/chinese_dictionaries.h"
#include "engine/chinese/dictionary_files.h"
#include "engine/chinese/user_dictionary_writer.h"
#include "platform/testing/temp_device_root.h"
#include "tools/chsbuild/chs_verifier.h"

namespace {

const std::filesystem::path kBuiltImage =
    std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files/Skarlund/Surfaces/chinese/chs.img";

// The image's words of two characters and more, each once, with their syllable paths.
std::vector<ImageWord> DistinctImageWords() {
  std::ifstream in(kBuiltImage, std::ios::binary);
  std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> errors;
  std::set<std::u16string> seen;
  std::vector<ImageWord> words;
  ForEachImageWord(image, errors, [&](const ImageWord& word) {
    if (word.word.size() >= 2 && seen.insert(word.word).second) words.push_back(word);
  });
  return words;
}

// A device root whose Simplified Chinese folder holds the built image and a user dictionary of
// `count` words.
class FilledUserDictionary {
 public:
  FilledUserDictionary(const std::vector<ImageWord>& words, std::size_t count) {
    const std::filesystem::path folder = root_.Host("Surfaces/chinese");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kBuiltImage, folder / "chs.img");
    if (!dictionaries_.Open(u"\\Surfaces\\chinese")) return;
    dictionaries_.Publish();
    UserDictionaryWriter writer(File(), User());
    if (!writer.Prepare()) return;
    for (std::size_t i = 0; i < count; ++i) {
      if (!writer.AppendWord(words[i].word, words[i].path)) return;
    }
    filled_ = writer.Flush();
  }
  bool Filled() const { return filled_; }
  DictionaryFile& File() const { return *dictionaries_.UserFile(); }
  UserDictionary& User() const { return *dictionaries_.User(); }

 private:
  TempDeviceRoot root_{"user-words-bench"};
  ChineseDictionaries dictionaries_;
  bool filled_ = false;
};

void BM_AddChineseUserWord(benchmark::State& state) {
  static const std::vector<ImageWord> words = DistinctImageWords();
  const auto count = static_cast<std::size_t>(state.range(0));
  if (words.size() < count + 1000) {
    state.SkipWithError("the built image holds too few words");
    return;
  }
  FilledUserDictionary dictionary(words, count);
  if (!dictionary.Filled()) {
    state.SkipWithError("the user dictionary could not be filled");
    return;
  }
  std::size_t next = count;
  for (auto _ : state) {
    // Each add is a new word, so the dictionary grows by at most a thousand over its size.
    if (next == count + 1000) next = count;
    benchmark::DoNotOptimize(LearnChineseWord(dictionary.File(), dictionary.User(), words[next++].word, u""));
  }
}
BENCHMARK(BM_AddChineseUserWord)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
