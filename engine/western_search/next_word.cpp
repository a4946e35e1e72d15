#include "engine/western_search/next_word.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/api/word_limits.h"
#include "engine/core/candidate_list.h"
#include "engine/core/text_conversion.h"
#include "engine/western/image_format.h"
#include "engine/western_search/candidate_makers.h"

namespace {

constexpr std::string_view kWildcardWord(&image_format::kWildcard, 1);

// The words of a continuation text: cut at every space, so two spaces in a row give an empty word.
std::vector<std::string_view> SplitPhrase(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(image_format::kWordSeparator, start);
    if (space == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
}

// The word after the context in an entry whose first words match the context (the wildcard
// matching any word), or nothing. The entries write the context as the dictionary shows it.
std::optional<std::string_view> NextWordOf(std::string_view entryText,
                                           std::span<const std::string> following) {
  const std::vector<std::string_view> words = SplitPhrase(entryText);
  if (words.size() <= following.size()) return std::nullopt;
  for (std::size_t i = 0; i < following.size(); ++i) {
    if (words[i] != kWildcardWord && words[i] != following[i]) return std::nullopt;
  }
  return words[following.size()];
}

// `phrase` as the user entered it, small; `shown` the same words as the dictionary shows them.
void ContinuationSearch(SearchContext& context, std::span<const std::string> phrase,
                        std::span<const std::string> shown, std::vector<Candidate>& result) {
  const std::optional<WordNode> node = context.Dictionary().FindNode(phrase.front());
  if (!node) return;
  const std::optional<TaggedBlock> continuations = node->ContinuationBlock();
  if (!continuations) return;
  for (const TaggedText& entry : *continuations) {
    const std::optional<std::string_view> next = NextWordOf(entry.text, shown.subspan(1));
    if (!next || *next == kWildcardWord) continue;
    // An empty word (two spaces in a row) passes when no keys were typed; the maker refuses it.
    if (context.Map().Matches(context.Keys(), *next)) RecentMaker(*next, entry.tag, result);
  }
}

// The recent words as 8-bit dictionary text, oldest first; a word the list cannot deliver is
// empty.
std::vector<std::string> ContextWords(RecentWords& recent) {
  const int count = std::min(recent.Count(), RecentWords::kCapacity);
  std::vector<std::string> words;
  for (int index = count - 1; index >= 0; --index) {
    std::array<char16_t, kWordBufferUnits> buffer{};
    if (recent.At(buffer.data(), index) == 0) buffer.fill(0);
    buffer.back() = 0;
    words.push_back(NarrowText(std::u16string_view(buffer.data())));
  }
  return words;
}

// A word as the dictionary offers it: the first form of its node ("I" for "i", "York" for "york"),
// or the word itself.
std::string ShownForm(const WesternDictionary& dictionary, const std::string& word) {
  const std::optional<WordNode> node = dictionary.FindNode(word);
  if (!node || node->Forms().Empty()) return word;
  return std::string(*node->Forms().begin());
}

}  // namespace

void NextWordCandidates(SearchContext& context, RecentWords* recent, std::vector<Candidate>& result) {
  if (recent == nullptr) return;
  const std::vector<std::string> words = ContextWords(*recent);
  std::vector<std::string> shown;
  for (const std::string& word : words) shown.push_back(ShownForm(context.Dictionary(), word));
  for (std::size_t s = 0; s < words.size(); ++s)
    ContinuationSearch(context, std::span(words).subspan(s), std::span(shown).subspan(s), result);
  RemoveDuplicateCandidates(result);
  std::erase_if(result, [](const Candidate& candidate) { return candidate.word.Length() == 1; });
}
