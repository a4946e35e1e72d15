// The searches a keystroke runs on the real English image: the frontier with the exact and extend
// passes of a query, the prefix-word search and the compound search, for short and long key
// sequences on Full QWERTY with the neighbour letters of mistyping correction and on the Phone Pad.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/western/test_coding_provider.h"
#include "engine/western/western_dictionary.h"
#include "engine/western_search/compound_search.h"
#include "engine/western_search/prefix_word_search.h"
#include "engine/western_search/search_context.h"
#include "platform/paths/device_path.h"

namespace {

constexpr char16_t kEnglishFolder[] = u"\\Program Files\\Skarlund\\Surfaces\\english";
constexpr const char* kTyped[] = {"th", "hel", "word", "inter", "keyboard", "notebooks"};

struct Layout {
  int keyboardType;
  std::uint16_t firstCode;
  std::vector<std::string> letters;
};

// A key's letter, those beside it and those above and below, as mistyping correction gives them.
Layout QwertyWithNeighbours() {
  const std::string rows[] = {"qwertyuiop", "asdfghjkl'", "zxcvbnm"};
  Layout layout{kKeyboardFullQwerty, kQwertyLetterFirst, {}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      std::string letters(1, rows[r][c]);
      for (const auto& [dr, dc] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
        const int row = r + dr;
        const int column = c + dc;
        if (row < 0 || row > 2 || column < 0 || column >= static_cast<int>(rows[row].size())) continue;
        letters.push_back(rows[row][column]);
      }
      layout.letters.push_back(letters);
    }
  }
  return layout;
}

Layout PhonePad() {
  return {
      kKeyboardPhonePad, kPhonePadGroupFirst, {"", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"}};
}

const Layout& LayoutOf(int which) {
  static const Layout qwerty = QwertyWithNeighbours();
  static const Layout phonePad = PhonePad();
  return which == 0 ? qwerty : phonePad;
}

// On Full QWERTY the key whose own letter it is (its first); on the Phone Pad the group holding it.
std::vector<KeyInput> Type(const Layout& layout, std::string_view text) {
  std::vector<KeyInput> keys;
  for (const char c : text) {
    for (std::size_t i = 0; i < layout.letters.size(); ++i) {
      const std::string& letters = layout.letters[i];
      const bool carries = layout.keyboardType == kKeyboardPhonePad
                               ? letters.find(c) != std::string::npos
                               : !letters.empty() && letters.front() == c;
      if (carries) {
        keys.emplace_back(static_cast<std::uint16_t>(layout.firstCode + i), 0);
        break;
      }
    }
  }
  return keys;
}

struct English {
  English() {
    SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
    dictionary.LoadDictionaries(ImagePathOf(kEnglishFolder), UserListPathOf(kEnglishFolder), provider);
  }
  TestCodingProvider provider;
  WesternDictionary dictionary;
};

English& TheEnglish() {
  static English english;
  return english;
}

// The maximum length of a query's extend pass by the number of keys.
std::size_t ExtendMaximum(std::size_t keys) {
  constexpr std::size_t kByKeys[] = {2, 2, 4, 6, 9, 12};
  return keys < std::size(kByKeys) ? kByKeys[keys] : kMaxWordUnits;
}

// Runs one search of the benchmark's layout and key sequence per iteration; the search answers how
// many candidates it found.
template <typename Search>
void RunSearch(benchmark::State& state, Search search) {
  English& english = TheEnglish();
  if (english.dictionary.Image().Empty())
    return state.SkipWithError("no English image: build english_dictionary");
  const Layout& layout = LayoutOf(static_cast<int>(state.range(0)));
  const std::vector<KeyInput> keys = Type(layout, kTyped[state.range(1)]);
  EngineSearchState engine{english.dictionary, english.provider, {}, {}};
  std::size_t found = 0;
  for (auto _ : state) found = search(engine, layout, keys);
  state.SetLabel(std::string(kTyped[state.range(1)]) + (state.range(0) == 0 ? " qwerty" : " phone pad") +
                 ", " + std::to_string(found) + " found");
}

// The frontier, the exact pass and, with fewer than six candidates, the extend pass of a query.
void BM_QueryPasses(benchmark::State& state) {
  std::vector<Candidate> result;
  RunSearch(state, [&](EngineSearchState& engine, const Layout& layout, const std::vector<KeyInput>& keys) {
    result.clear();
    SearchContext context(engine.dictionary, keys, KeyMap(layout.letters, layout.keyboardType));
    context.BuildFrontier();
    context.ExactPass(result);
    if (result.size() < 6) context.ExtendPass(ExtendMaximum(keys.size()), 2, result);
    return result.size();
  });
}

void BM_SearchCandidates(benchmark::State& state) {
  RunSearch(state, [](EngineSearchState& engine, const Layout& layout, const std::vector<KeyInput>& keys) {
    return SearchCandidates(engine, keys, false, 0, layout.keyboardType, layout.letters)->size();
  });
}

void BM_CompoundSearch(benchmark::State& state) {
  RunSearch(state, [](EngineSearchState& engine, const Layout& layout, const std::vector<KeyInput>& keys) {
    return CompoundSearch(engine, keys, false, false, layout.keyboardType, layout.letters, layout.letters)
        ->size();
  });
}

void AllSequences(benchmark::internal::Benchmark* benchmark) {
  for (int layout = 0; layout < 2; ++layout) {
    for (int typed = 0; typed < static_cast<int>(std::size(kTyped)); ++typed)
      benchmark->Args({layout, typed});
  }
}

BENCHMARK(BM_QueryPasses)->Apply(AllSequences);
BENCHMARK(BM_SearchCandidates)->Apply(AllSequences);
BENCHMARK(BM_CompoundSearch)->Apply(AllSequences);

}  // namespace
