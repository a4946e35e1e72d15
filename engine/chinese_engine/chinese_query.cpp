// The candidate query of the Chinese engine.

#include <algorithm>

#include "engine/chinese/candidate_visitors.h"
#include "engine/chinese/lattice_search.h"
#include "engine/chinese/published_search_state.h"
#include "engine/chinese/ranked_collectors.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"
#include "engine/chinese/syllable_text.h"
#include "engine/chinese_engine/chinese_engine.h"
#include "engine/chinese_engine/exact_keys.h"
#include "engine/chinese_engine/single_syllables.h"
#include "engine/core/candidate_list.h"
#include "engine/core/key_map.h"
#include "engine/western_engine/western_engine.h"

namespace {

// A whole sentence is offered only when it is longer than the words the dictionary holds anyway.
constexpr std::size_t kLeastSentenceCharacters = 3;

// The pinyin letters each key may stand for, sorted.
std::vector<std::string> KeyLetters(const std::vector<KeyInput>& keys, LetterTable letters,
                                    int keyboardType) {
  // The result has one entry for each key, empty when the key has no letter from a to z, so an
  // index here is also an index into the keys.
  KeyMap map(letters, keyboardType);
  std::vector<std::string> result;
  result.reserve(keys.size());
  for (const KeyInput key : keys) {
    std::string kept;
    for (const char letter : map.LettersOf(key)) {
      if (letter >= 'a' && letter <= 'z') kept.push_back(letter);
    }
    // Sorting lets GetCandidates compare a key with "def" whatever the order of the table. It also
    // loses which letter is the key's own, so ExactLetters reads the table again.
    std::sort(kept.begin(), kept.end());
    result.push_back(std::move(kept));
  }
  return result;
}

// The letters of a character's preferred reading; empty when it has none.
std::string FirstReadingLetters(char16_t character) {
  const ChineseSearchState& state = SearchState();
  const DictionaryBytes& bytes = state.system->Bytes();
  const std::vector<std::uint16_t> readings = CharacterReadings(bytes, state.characters, character);
  // An index of 0 in first place is treated as no reading.
  if (readings.empty() || readings.front() == 0) return {};
  return SyllableLetters(bytes, state.syllables, readings.front());
}

// The syllable must be spelled in full by the first keys, and further keys may follow: "zhong"
// matches the keys of "zhongguo" but not those of "zhon". An empty syllable would match anything,
// so callers rule it out first.
bool SyllableMatchesKeys(std::string_view syllable, const std::vector<std::string>& keyLetters) {
  if (syllable.size() > keyLetters.size()) return false;
  for (std::size_t i = 0; i < syllable.size(); ++i) {
    if (keyLetters[i].find(syllable[i]) == std::string::npos) return false;
  }
  return true;
}

// The reading is an index that the collector's AddReading returned, not text. The level must fit a
// byte; the callers here pass 3 to 7.
DictionaryHit HitOf(std::u16string_view word, std::uint16_t reading, int level, bool foreign) {
  DictionaryHit hit;
  hit.word = CompactString(word.data(), word.size());
  hit.readingIndex = reading;
  hit.level = static_cast<std::uint8_t>(level);
  hit.foreign = foreign ? 1 : 0;
  return hit;
}

// The candidate moves to the front, or is put there when the list lacks it; an empty one does
// nothing.
void PutFirst(std::vector<Candidate>& candidates, Candidate leading) {
  if (leading.word.Length() == 0) return;
  const auto same = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
    return c.word.View() == leading.word.View() && c.reading == leading.reading;
  });
  if (same != candidates.end()) {
    std::rotate(candidates.begin(), same, same + 1);
    return;
  }
  candidates.insert(candidates.begin(), std::move(leading));
}

}  // namespace

void ChineseEngine::AddContext(CandidateCollector& collector, RecentWords& recent,
                               const std::vector<std::string>& keyLetters) {
  const ChineseSearchState& state = SearchState();
  char16_t word[kWordBufferUnits] = {};
  // The two-character words that begin with the character just committed continue it.
  if (recent.Last(word) && word[0] != 0 && word[1] == 0) {
    const std::string reading = FirstReadingLetters(word[0]);
    // The lattice holds the reading's letters and the keys; what does not fit is left out.
    if (!reading.empty() && reading.size() + keyLetters.size() <= SentenceLattice::kMaxKeys) {
      std::vector<std::string> letters;
      for (const char letter : reading) letters.emplace_back(1, letter);
      letters.insert(letters.end(), keyLetters.begin(), keyLetters.end());
      SentenceLattice lattice = SentenceLattice::Build(letters, state.system->Bytes(), state.syllables,
                                                       static_cast<int>(reading.size()), false);
      const PublishedLattice published(lattice);
      ContinuationVisitor visitor(*state.system, word[0]);
      const ScopedVisitor visiting(*state.system, visitor);
      SearchFromStart(*state.system);
    }
  }
  // A recent character whose reading the first keys spell is offered again.
  const int keyCount = static_cast<int>(keyLetters.size());
  for (int i = 0; i < recent.Count(); ++i) {
    std::fill(std::begin(word), std::end(word), u'\0');
    if (!recent.At(word, i) || word[0] == 0 || word[1] != 0 || (word[0] >= u'a' && word[0] <= u'z')) continue;
    const std::string reading = FirstReadingLetters(word[0]);
    if (reading.empty() || !SyllableMatchesKeys(reading, keyLetters)) continue;
    const std::uint16_t index = collector.AddReading(CapitalisedLetters(reading));
    collector.Add(HitOf(std::u16string_view(word, 1), index, 7, false), keyCount, keyCount, false, true);
  }
}

Candidate ChineseEngine::ExactSentence(std::string_view exactLetters, int chosenSpellingKeys,
                                       Candidate* leadingWord) const {
  if (exactLetters.empty()) return {};
  const ChineseSearchState& state = SearchState();
  std::vector<std::string> keyLetters;
  for (const char letter : exactLetters) keyLetters.emplace_back(1, letter);
  return SentenceLattice::Build(keyLetters, state.system->Bytes(), state.syllables, chosenSpellingKeys, true)
      .BestPathCompleting(leadingWord);
}

void ChineseEngine::MergeEnglish(std::vector<Candidate> english, int keyCount,
                                 CandidateCollector& collector) const {
  // The sort is stable, so words of equal priority keep the order the English engine gave them.
  std::stable_sort(english.begin(), english.end(), CandidateByPriority);
  for (const Candidate& candidate : english) {
    const std::size_t length = candidate.word.Length();
    // English levels stay below the 7 of a recent character: a one-letter word of priority 7 gets
    // 5, other words of priority 5 or more get 4, and the rest 3. The extra "i" of GetCandidates,
    // with priority 5, therefore gets 4.
    const int level = candidate.priority == 7 && length == 1 ? 5 : candidate.priority < 5 ? 3 : 4;
    std::u16string reading(candidate.word.View());
    // Readings begin with a capital, as the pinyin ones do: "zoo" is read "Zoo".
    if (!reading.empty() && reading[0] >= u'a' && reading[0] <= u'z')
      reading[0] = static_cast<char16_t>(reading[0] - 32);
    const std::uint16_t index = collector.AddReading(reading);
    collector.Add(HitOf(candidate.word.View(), index, level, true), keyCount, keyCount, true, false);
  }
}

std::vector<Candidate>* ChineseEngine::GetCandidates(const std::vector<KeyInput>& keys,
                                                     const std::vector<KeyInput>& strokes, bool capsLock,
                                                     bool, int keyboardType, LetterTable letters, LetterTable,
                                                     RecentWords* recent, bool composing, bool mixedLanguage,
                                                     int chosenSpellingKeys,
                                                     std::u16string* sentenceReading) {
  results_.clear();
  if (sentenceReading) sentenceReading->clear();
  Publish();
  ChineseSearchState& state = SearchState();
  const std::vector<std::string> keyLetters = KeyLetters(keys, letters, keyboardType);
  const int keyCount = static_cast<int>(keyLetters.size());

  std::unique_ptr<CandidateCollector> collector;
  if (composing) {
    collector = std::make_unique<RankedCollectorA>(strokes);
  } else {
    collector = std::make_unique<RankedCollectorB>(strokes);
    // The one key of d, e and f is most often the commonest character of all.
    if (keyCount == 1 && keyLetters[0] == "def") results_.emplace_back(u"的", u"D", 7, 0, 0);
  }
  const PublishedCollector collecting(*collector);
  if (composing && recent) AddContext(*collector, *recent, keyLetters);

  const std::string exactLetters = ExactLetters(keys, letters, keyboardType);
  SentenceLattice lattice = SentenceLattice::Build(keyLetters, state.system->Bytes(), state.syllables,
                                                   chosenSpellingKeys, true, exactLetters);
  // Without the whole sentence, its first word still leads: the first candidate, taken word by
  // word, then writes the sentence.
  Candidate leadingWord;
  Candidate sentence = ExactSentence(exactLetters, chosenSpellingKeys, &leadingWord);
  // The corrected letters are asked only when the typed ones make neither a sentence nor a word.
  if (sentence.word.Length() == 0 && leadingWord.word.Length() == 0)
    sentence = lattice.BestPathCompleting(&leadingWord);
  if (wholeSentence_ && sentence.word.Length() >= kLeastSentenceCharacters)
    results_.push_back(std::move(sentence));
  const PublishedLattice published(lattice);
  {
    SystemCandidateVisitor systemWords(*state.system, keyCount);
    const ScopedVisitor visiting(*state.system, systemWords);
    SearchFromStart(*state.system);
    InitialsSearch(*state.system);
  }
  if (state.user) {
    UserCandidateVisitor userWords(*state.user, keyCount);
    const ScopedVisitor visiting(*state.user, userWords);
    SearchFromStart(*state.user);
    InitialsSearch(*state.user);
  }

  if (mixedLanguage) {
    if (WesternEngine* english = English()) {
      std::vector<Candidate> words = *english->PrefixWordCandidates(keys, capsLock, keyboardType, letters);
      if (keyCount == 1 && keyLetters[0].find('i') != std::string::npos)
        words.emplace_back(u"i", u"I", 5, 0, 0);
      MergeEnglish(std::move(words), keyCount, *collector);
    }
  }
  collector->Emit(results_, mixedLanguage, keyCount);
  // A word reached under two readings, or by two searches, is offered once, where it ranks best.
  RemoveDuplicateCandidates(results_);
  if (!wholeSentence_) PutFirst(results_, std::move(leadingWord));
  PutExactReadingsFirst(results_, exactLetters);
  PutSingleSyllablesFirst(results_);
  if (sentenceReading && !results_.empty())
    lattice.ComposeReading(*sentenceReading, results_.front().reading, state.system->Bytes(),
                           state.syllables);
  return &results_;
}
