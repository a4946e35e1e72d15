/*
 * Counts which known words follow one another in running text and turns the counts into ranked
 * links for one word at a time. AddCorpus cuts text into words and phrases and passes each phrase
 * to AddPhrase, which fills the pair and triple tables, while AddCounted fills a separate set from
 * ready-made counts. ContinuationsOf reads both sets, the corpus's first, and sees only what has
 * been added by then, so the texts have to go in before it is called. The tables hold keys
 * throughout; display text appears only in the finished links.
 */
#include "tools/dictbuild/next_word_links.h"

#include <algorithm>

#include "platform/text/utf16.h"

namespace {

struct CountStep {
  int atLeast;
  int priority;
};
// Steps must run from the highest count down, because PriorityOfCount takes the first one that
// fits: a count of 10 fails 20, passes 8 and gets priority 5.
constexpr CountStep kPriorityOfCount[] = {{20, 6}, {8, 5}, {3, 4}};
constexpr int kLowestLinkPriority = 3;
// Added on top of the table's priority, so a triple seen 20 times gets 7, above the highest value
// a pair can reach.
constexpr int kTripleStep = 1;

// Keys of the most frequent links first; equal counts in key order, so builds repeat exactly.
template <typename Key>
std::vector<std::pair<Key, int>> Strongest(const std::map<Key, int>& counts, int minimum, std::size_t limit) {
  std::vector<std::pair<Key, int>> strongest;
  for (const auto& [key, count] : counts) {
    if (count >= minimum) strongest.emplace_back(key, count);
  }
  std::stable_sort(strongest.begin(), strongest.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (strongest.size() > limit) strongest.resize(limit);
  return strongest;
}

// One-letter predictions are never offered, so they are not stored.
bool Predictable(const std::string& display) { return display.size() > 1; }

}  // namespace

// Counts below the last step, here 1 and 2, get the lowest priority.
int PriorityOfCount(int count) {
  for (const CountStep& step : kPriorityOfCount) {
    if (count >= step.atLeast) return step.priority;
  }
  return kLowestLinkPriority;
}

void NextWordLinks::AddCorpus(std::string_view utf8, const DictionaryCoding& coding, const KeyOf& keyOf) {
  std::vector<std::string> phrase;
  std::string word;
  // Closes the word collected so far, if there is one, and the phrase too when asked. Apostrophes
  // at the edges are treated as quotation marks and removed, so 'dog' counts as dog while can't
  // stays whole. A word made only of apostrophes is not counted and does not break the phrase.
  const auto endWord = [&](bool endsPhrase) {
    while (!word.empty() && IsApostrophe(word.back())) word.pop_back();
    const std::size_t start = word.find_first_not_of('\'');
    if (start != std::string::npos) {
      ++wordsRead_;
      // Counted before keyOf is asked, so TimesWritten also answers for spellings that have no
      // key.
      ++spellings_[coding.LowerText(std::string_view(word).substr(start))];
      if (const std::optional<std::string> key = keyOf(word.substr(start))) {
        phrase.push_back(*key);
      } else {
        // An unknown word is a gap that no link may cross: in "red xyz car", with xyz unknown, red
        // and car do not become a pair.
        endsPhrase = true;
      }
    }
    word.clear();
    if (endsPhrase) {
      AddPhrase(phrase);
      phrase.clear();
    }
  };
  for (const char16_t unit : Utf8ToUtf16(utf8)) {
    // A character beyond the coding ends the phrase as punctuation does.
    const char c = coding.Encode(unit).value_or('\n');
    if (coding.IsLetter(c) || IsApostrophe(c)) {
      word.push_back(c);
    } else {
      // Spaces and tabs only separate words. Anything else that is not part of a word, a line
      // break included, also ends the phrase.
      endWord(c != ' ' && c != '\t');
    }
  }
  // Text may stop in the middle of a word or phrase, and without this call its last phrase would
  // never be counted.
  endWord(true);
}

int NextWordLinks::TimesWritten(const std::string& lowerSpelling) const {
  const auto found = spellings_.find(lowerSpelling);
  return found == spellings_.end() ? 0 : found->second;
}

void NextWordLinks::AddPhrase(const std::vector<std::string>& keys) {
  // For the keys a, b, c this counts the pairs a-b and b-c and the triple a-(b, c). Writing i + 1
  // < size, rather than i < size - 1, keeps an empty phrase from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    ++pairs_[keys[i]][keys[i + 1]];
    if (i + 2 < keys.size()) ++triples_[keys[i]][{keys[i + 1], keys[i + 2]}];
  }
}

void NextWordLinks::AddCounted(const std::vector<std::string>& keys, int count) {
  // Repeated calls for the same keys add up. Lists of any other length are ignored.
  if (keys.size() == 2) countedPairs_[keys[0]][keys[1]] += count;
  if (keys.size() == 3) countedTriples_[keys[0]][{keys[1], keys[2]}] += count;
}

std::vector<TaggedString> NextWordLinks::ContinuationsOf(
    const std::string& key, const std::function<std::string(const std::string&)>& displayOf) const {
  std::vector<TaggedString> links;
  // The corpus's links of one kind, then the counted ones it lacks, as many as the kind allows.
  const auto addKind = [&](const auto& own, const auto& counted, std::size_t limit, const auto& textOf,
                           const auto& priorityOf) {
    // Shared by both calls of add, so the limit covers corpus and counted links together: with a
    // limit of 12 and 10 corpus links, at most 2 counted ones follow. It also drops repeated
    // texts, as different keys may be displayed alike; the first one, from the corpus if it has
    // it, stays.
    std::vector<std::string> taken;
    const auto add = [&](const auto& table, bool fromCorpus) {
      const auto found = table.find(key);
      if (found == table.end()) return;
      for (const auto& [words, count] : Strongest(found->second, options_.minimumCount, limit)) {
        if (taken.size() == limit) return;
        const std::string text = textOf(words);
        if (text.empty() || std::ranges::find(taken, text) != taken.end()) continue;
        taken.push_back(text);
        links.push_back(
            {static_cast<std::uint8_t>(fromCorpus ? priorityOf(count) : kLowestLinkPriority), text});
      }
    };
    add(own, true);
    add(counted, false);
  };
  // Two words of context say more than one: a triple seen twice or more ranks a step above a
  // pair seen as often.
  addKind(
      triples_, countedTriples_, options_.triplesPerWord,
      [&](const std::pair<std::string, std::string>& words) {
        // Only the second word is predicted, so only it must be longer than one letter; the first
        // is context. An empty result tells add to skip the link.
        const std::string next = displayOf(words.second);
        return Predictable(next) ? displayOf(words.first) + " " + next : std::string();
      },
      [](int count) { return PriorityOfCount(count) + (count > 1 ? kTripleStep : 0); });
  addKind(
      pairs_, countedPairs_, options_.pairsPerWord,
      [&](const std::string& next) {
        const std::string display = displayOf(next);
        return Predictable(display) ? display : std::string();
      },
      [](int count) { return PriorityOfCount(count); });
  return links;
}
