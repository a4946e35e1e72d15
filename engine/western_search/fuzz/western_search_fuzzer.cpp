// Any bytes as a surface's image while keys are typed on each layout: the typing-time searches
// (the exact and extending passes, the predictions after a word, the prefix words) must stay
// inside the image and end.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/western_search/next_word.h"
#include "engine/western_search/prefix_word_search.h"
#include "engine/western_search/search_context.h"
#include "engine/western_search/search_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace search_test;
  SearchFixture fixture(std::vector<std::uint8_t>(data, data + size));
  fixture.AddUserWord("helo", 4);
  FakeRecentWords recent({u"the", u"dont"});
  for (const Layout* layout : {&kQwerty, &kVexa, &kPhonePad}) {
    for (const char* typed : {"h", "hel", "thw", "dont", "a"}) {
      const std::vector<KeyInput> keys = Type(*layout, typed);
      SearchContext context(fixture.dictionary, keys, KeyMap(layout->Table(), layout->keyboardType));
      context.BuildFrontier();
      std::vector<Candidate> result;
      context.ExactPass(result);
      context.ExtendPass(8, 12, result);
      NextWordCandidates(context, &recent, result);
      SearchCandidates(fixture.engine, keys, false, 0, layout->keyboardType, layout->Table());
    }
  }
  return 0;
}
