// Opening the real Simplified Chinese image (mapping it and checking its tables), looking up its
// words by their characters' readings, and the association search after a character.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/chinese/associations.h"
#include "engine/chinese/chs_tables.h"
#include "engine/chinese/dictionary_files.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/word_lookups.h"
#include "platform/paths/device_path.h"
#include "tools/chsbuild/chs_verifier.h"

namespace {

// Only chs.img is opened: opening the folder as an engine does would create a user dictionary in
// the build's device tree.
constexpr char16_t kImage[] = u"\\Program Files\\Skarlund\\Surfaces\\chinese\\chs.img";

class OpenImage {
 public:
  OpenImage() {
    SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
    file_ = OpenDictionaryFile(kImage);
    if (!file_) return;
    const auto tables = ReadChsTables(file_->bytes);
    if (!tables) return;
    store_ = std::make_unique<SystemDictionary>(&file_->bytes);
    ChineseSearchState& state = SearchState();
    state.syllables = tables->syllables;
    state.characters = tables->characters;
    state.system = store_.get();
  }
  ~OpenImage() {
    SearchState() = {};
    CloseDictionaryFile(file_);
  }
  bool Ok() const { return store_ != nullptr; }

  // The words of the image, of one length or of every length (0).
  std::vector<std::u16string> Words(std::size_t length) const {
    std::vector<std::uint8_t> copy(file_->bytes.Base(), file_->bytes.Base() + file_->bytes.Size());
    std::vector<std::string> errors;
    std::vector<std::u16string> words;
    ForEachImageWord(copy, errors, [&](const ImageWord& word) {
      if (length == 0 || word.word.size() == length) words.push_back(word.word);
    });
    return words;
  }

 private:
  DictionaryFile* file_ = nullptr;
  std::unique_ptr<SystemDictionary> store_;
};

void BM_OpenImage(benchmark::State& state) {
  for (auto _ : state) {
    OpenImage image;
    if (!image.Ok()) state.SkipWithError("no chinese image: build the chinese_chinese_dictionary target");
  }
}
BENCHMARK(BM_OpenImage);

void BM_KnownWord(benchmark::State& state) {
  OpenImage image;
  if (!image.Ok()) {
    state.SkipWithError("no chinese image: build the chinese_chinese_dictionary target");
    return;
  }
  const std::vector<std::u16string> words = image.Words(0);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsKnownChineseWord(words[next]));
    if (++next == words.size()) next = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_KnownWord);

void BM_Associations(benchmark::State& state) {
  OpenImage image;
  if (!image.Ok()) {
    state.SkipWithError("no chinese image: build the chinese_chinese_dictionary target");
    return;
  }
  const std::vector<std::u16string> characters = image.Words(1);
  std::vector<Candidate> found;
  std::size_t next = 0;
  for (auto _ : state) {
    CollectAssociations(found, characters[next]);
    benchmark::DoNotOptimize(found.size());
    if (++next == characters.size()) next = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Associations);

}  // namespace
