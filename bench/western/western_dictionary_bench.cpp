// Opening the real English image (mapping it) and FindNode on its words and on near misses.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/western/image_lookup.h"
#include "engine/western/image_walk.h"
#include "engine/western/mapped_image.h"
#include "platform/paths/device_path.h"

namespace {

constexpr char16_t kEnglishImage[] = u"\\Program Files\\Skarlund\\Surfaces\\english\\english.img";

std::vector<std::string> WordsOf(const ImageView& image) {
  std::vector<std::string> words;
  ForEachImageWord(image, [&](std::string_view key, const WordNode&) { words.emplace_back(key); });
  return words;
}

void BM_OpenImage(benchmark::State& state) {
  SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
  for (auto _ : state) {
    MappedImage image;
    if (!image.Open(kEnglishImage))
      state.SkipWithError("no English image: build the english_dictionary target");
    benchmark::DoNotOptimize(image.View().Size());
  }
}
BENCHMARK(BM_OpenImage);

// Every word of the image in tree order, or each with its last letter changed (a miss deep in the tree).
void BM_FindNode(benchmark::State& state) {
  SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
  MappedImage image;
  if (!image.Open(kEnglishImage)) {
    state.SkipWithError("no English image: build the english_dictionary target");
    return;
  }
  std::vector<std::string> words = WordsOf(image.View());
  if (state.range(0) == 1) {
    for (std::string& word : words) word.back() = word.back() == 'q' ? 'x' : 'q';
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindImageNode(image.View(), words[next]));
    if (++next == words.size()) next = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetLabel(state.range(0) == 0 ? "words of the image" : "near misses");
}
BENCHMARK(BM_FindNode)->Arg(0)->Arg(1);

}  // namespace
