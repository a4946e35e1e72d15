/*
 * Builds one map from key form to word record and refines it step by step, from list entries to
 * scores to levels. Ranked and spelling lists create the records; counts, corpus figures and
 * offensive marks only touch records already there, so they have to come later. Ranked spellings
 * are held apart from confirmed ones, so an empty spelling set means that no list has vouched for
 * the word. Elisions need the confirmed spellings and must be added before unspelled words are
 * dropped. Levels and forms are computed from the finished map without changing it.
 */
#include "tools/dictbuild/vocabulary.h"

#include <algorithm>

#include "engine/western/image_format.h"
#include "tools/dictbuild/word_text.h"

// The steps are tried in ascending order and the first bound above the place wins: place 199 gives
// 7, place 200 gives 6, place 12000 passes every step and gives 3.
int LevelOfPlace(std::size_t place, bool counted) {
  if (!counted) return kUncountedLevel;
  for (const LevelStep& step : kLevelSteps) {
    if (place < step.below) return step.level;
  }
  return kCountedLevel;
}

// Given words are entered before any list is read, so their keys pass AdmitText even at one
// letter. Elided words come second, so where both sets yield one key the elided spelling stands. A
// word the coding cannot express is skipped silently.
Vocabulary::Vocabulary(Options options) : options_(std::move(options)) {
  for (const std::set<std::string>* given : {&options_.oneLetterWords, &options_.elidedWords}) {
    for (const std::string& utf8 : *given) {
      const std::optional<std::string> display = options_.coding.TextOfUtf8(utf8);
      const std::optional<std::string> key = display ? options_.coding.KeyFormOf(*display) : std::nullopt;
      if (!key) continue;
      givenKeys_.insert(*key);
      if (given == &options_.elidedWords) elidedTexts_.insert(options_.coding.LowerText(*display));
      VocabularyWord& word = words_[*key];
      word.spellings = {*display};
      // From here on AddSpellings and AddRankedElisions leave the spelling alone, so the set keeps
      // exactly one entry.
      word.spellingFixed = true;
    }
  }
}

std::optional<std::string> Vocabulary::Admit(std::string_view display) const {
  const std::optional<std::string> text = options_.coding.TextOfUtf8(display);
  return text ? AdmitText(*text) : std::nullopt;
}

std::optional<std::string> Vocabulary::AdmitText(std::string_view text) const {
  std::optional<std::string> key = options_.coding.KeyFormOf(text);
  // A single letter passes only when the options gave it; otherwise stray letters of the lists
  // would become words.
  if (!key || (key->size() == 1 && !givenKeys_.contains(*key))) return std::nullopt;
  return key;
}

// Counts accepted entries, not distinct keys: "May" and "may" add two but share one record, which
// keeps the better (smaller) rank. Rank is the position in the whole list, refused entries
// included.
std::size_t Vocabulary::AddRanked(const std::vector<std::string>& words) {
  std::size_t taken = 0;
  for (std::size_t rank = 0; rank < words.size(); ++rank) {
    const std::optional<std::string> key = Admit(words[rank]);
    if (!key) continue;
    VocabularyWord& word = words_[*key];
    word.rank = std::min(word.rank, rank);
    // Kept out of word.spellings on purpose: DropUnspelled takes an empty set there as proof that
    // no spelling list knows the word. Admit has already decoded this text, so the optional holds
    // a value.
    rankedSpellings_[*key].insert(*options_.coding.TextOfUtf8(words[rank]));
    ++taken;
  }
  return taken;
}

std::size_t Vocabulary::AddSpellings(const std::vector<std::string>& words, std::size_t newWordLimit) {
  // Shortest keys first, each length in the list's order.
  std::vector<std::vector<std::pair<std::string, std::string>>> byLength(image_format::kMaxWordLength + 1);
  for (const std::string& line : words) {
    std::optional<std::string> display = options_.coding.TextOfUtf8(line);
    if (!display) continue;
    if (std::optional<std::string> key = AdmitText(*display))
      byLength[key->size()].emplace_back(std::move(*key), std::move(*display));
  }
  std::size_t taken = 0;
  std::size_t newWords = 0;
  for (const auto& sameLength : byLength) {
    for (const auto& [key, display] : sameLength) {
      // For "it's" the stem is "it", which must be ranked below cliticStemRank. The ranked list
      // therefore has to be added first, or every such spelling is passed over.
      if (display.size() > 2 && display.ends_with("'s")) {
        const auto stem = words_.find(*options_.coding.KeyFormOf(display.substr(0, display.size() - 2)));
        if (stem == words_.end() || stem->second.rank == kUnranked ||
            stem->second.rank >= options_.cliticStemRank) {
          continue;
        }
      }
      if (!words_.contains(key)) {
        // Goes on rather than stopping, since later entries may still add spellings to words
        // already known; only new keys count against the limit.
        if (newWords == newWordLimit) continue;
        ++newWords;
      }
      VocabularyWord& word = words_[key];
      if (!word.spellingFixed) word.spellings.insert(display);
      ++taken;
    }
  }
  return taken;
}

// Counts for unknown keys are ignored, and several entries with one key add up. Afterwards each
// ranked word has at least the score its rank implies.
std::size_t Vocabulary::AddCounts(const std::vector<std::pair<std::string, double>>& counts) {
  std::size_t taken = 0;
  for (const auto& [display, count] : counts) {
    const std::optional<std::string> key = Admit(display);
    if (!key) continue;
    const auto word = words_.find(*key);
    if (word == words_.end()) continue;
    word->second.score += count;
    ++taken;
  }
  // A rank r stands for a count C / (r + 1), C fitted to the words both lists know.
  std::vector<double> fits;
  for (const auto& [key, word] : words_) {
    if (word.rank != kUnranked && word.score > 0)
      fits.push_back(word.score * static_cast<double>(word.rank + 1));
  }
  double scale = 1e6;
  if (!fits.empty()) {
    // The median keeps a few odd words from bending the scale. A word of rank 9 counted 500 times
    // fits 5000; with that as the scale, rank 99 is worth 50. The 1e6 stands when the lists share
    // no counted word.
    std::nth_element(fits.begin(), fits.begin() + fits.size() / 2, fits.end());
    scale = fits[fits.size() / 2];
  }
  for (auto& [key, word] : words_) {
    if (word.rank != kUnranked) word.score = std::max(word.score, scale / static_cast<double>(word.rank + 1));
  }
  return taken;
}

// An unknown key and a key that is its own only spelling both give an empty list.
std::vector<std::string> Vocabulary::FormsOf(
    const std::string& key, const std::function<int(const std::string& lowerSpelling)>& timesWritten) const {
  const auto found = words_.find(key);
  if (found == words_.end()) return {};
  // Without a spelling list's word for the key, the ranked list's spelling stands.
  std::set<std::string> spellings = found->second.spellings;
  if (spellings.empty()) {
    if (const auto ranked = rankedSpellings_.find(key); ranked != rankedSpellings_.end())
      spellings = ranked->second;
  }
  // A capitalised spelling of a word that is also written small is a name ("May", "Bill"): the
  // small word is what the keys mean.
  std::vector<std::string> forms;
  for (const std::string& spelling : spellings) {
    if (!found->second.spellingFixed && options_.coding.IsCapitalised(spelling) &&
        spellings.contains(options_.coding.LowerText(spelling)))
      continue;
    forms.push_back(spelling);
  }
  // Spellings start in the set's byte order, and the stable sort keeps that order for those still
  // tied, so the result is repeatable.
  std::stable_sort(forms.begin(), forms.end(), [&](const std::string& a, const std::string& b) {
    const int writtenA = timesWritten(options_.coding.LowerText(a));
    const int writtenB = timesWritten(options_.coding.LowerText(b));
    if (writtenA != writtenB) return writtenA > writtenB;
    return (a == key) > (b == key);
  });
  if (forms.empty() || (forms.size() == 1 && forms[0] == key)) return {};
  // Cut only after sorting, so the least written forms are the ones lost.
  if (forms.size() > 15) forms.resize(15);
  return forms;
}

// One ordinary spelling is enough to clear the word. "Th" passes as a capital followed by small
// letters, "CO" through IsAllCapitals. The empty set is refused first because all_of would accept
// it.
bool Vocabulary::IsAbbreviation(const VocabularyWord& word) const {
  if (word.spellingFixed || word.spellings.empty()) return false;
  return std::ranges::all_of(word.spellings, [&](const std::string& spelling) {
    const std::string lower = options_.coding.LowerText(spelling);
    const bool capitalFirst = spelling.size() <= kMaxAbbreviationLetters && spelling != lower &&
                              spelling.substr(1) == lower.substr(1);
    return capitalFirst || IsAllCapitals(spelling);
  });
}

// Characters that are no letters are ignored; a letter equal to its own lower case ends the test.
bool Vocabulary::IsAllCapitals(std::string_view spelling) const {
  std::size_t letters = 0;
  for (const char c : spelling) {
    if (!options_.coding.IsLetter(c)) continue;
    if (options_.coding.LowerLetter(c) == c) return false;
    ++letters;
  }
  return letters > 1;
}

// The apostrophe is part of the comparison: "Qu'il" looks up "qu'". Nothing after the apostrophe
// means no elision.
bool Vocabulary::IsElided(std::string_view spelling) const {
  const std::size_t apostrophe = spelling.find('\'');
  return apostrophe != std::string_view::npos && apostrophe + 1 < spelling.size() &&
         elidedTexts_.contains(options_.coding.LowerText(spelling.substr(0, apostrophe + 1)));
}

std::size_t Vocabulary::AddRankedElisions() {
  std::size_t added = 0;
  for (const auto& [key, ranked] : rankedSpellings_) {
    // Relies on every key of rankedSpellings_ being in words_: AddRanked fills both and
    // DropUnspelled erases from both.
    VocabularyWord& word = words_.at(key);
    if (word.spellingFixed) continue;
    for (const std::string& spelling : ranked) {
      if (!IsElided(spelling)) continue;
      const std::size_t rest = spelling.find('\'') + 1;
      const std::optional<std::string> restKey = options_.coding.KeyFormOf(spelling.substr(rest));
      const auto restWord = restKey ? words_.find(*restKey) : words_.end();
      // Only an elision of a word the language spells: no elided form it lacks.
      if (restWord == words_.end() || restWord->second.spellings.empty()) continue;
      // Only the elided part is made small: "L'Europe" becomes "l'Europe". The insertion's bool
      // adds 1 for a new spelling and 0 for one already there.
      added +=
          word.spellings.insert(options_.coding.LowerText(spelling.substr(0, rest)) + spelling.substr(rest))
              .second;
    }
  }
  return added;
}

// Lower-cased spellings go through a set so that "May" and "may" are looked up once. The key must
// be in words_, or at() throws.
double Vocabulary::TimesWrittenAlone(
    const std::string& key, const std::function<int(const std::string& lowerSpelling)>& timesWritten) const {
  std::set<std::string> lower{key};
  for (const std::string& spelling : words_.at(key).spellings)
    lower.insert(options_.coding.LowerText(spelling));
  double written = 0;
  for (const std::string& spelling : lower) written += timesWritten(spelling);
  return written;
}

// Needs scores from AddCounts to fit against; with none it changes nothing and returns 0. The
// scale is the median of score per corpus occurrence: at 500, an unscored word written 4 times
// gets 2000.
std::size_t Vocabulary::AddCorpusCounts(
    const std::function<int(const std::string& lowerSpelling)>& timesWritten) {
  std::map<std::string, double> written;
  std::vector<double> fits;
  for (const auto& [key, word] : words_) {
    const double times = TimesWrittenAlone(key, timesWritten);
    if (times < kMinCorpusCount) continue;
    written[key] = times;
    if (word.score > 0) fits.push_back(word.score / times);
  }
  if (fits.empty()) return 0;
  std::nth_element(fits.begin(), fits.begin() + static_cast<std::ptrdiff_t>(fits.size() / 2), fits.end());
  const double scale = fits[fits.size() / 2];
  std::size_t counted = 0;
  for (const auto& [key, times] : written) {
    VocabularyWord& word = words_.at(key);
    if (word.score > 0) continue;
    word.score = times * scale;
    ++counted;
  }
  return counted;
}

// Moves score rather than creating it, so stems need their scores beforehand. If "don" scores 1000
// and the corpus writes "don" 10 times and "don't" 90, "don't" gains 900 and "don" keeps 100.
std::size_t Vocabulary::JoinSplitForms(
    const std::function<int(const std::string& lowerSpelling)>& timesWritten) {
  struct Contraction {
    VocabularyWord* word;
    std::string ending;  // the ending's key
    int written;
  };
  // By stem key: the contractions sharing that stem.
  std::map<std::string, std::vector<Contraction>> byStem;
  for (auto& [key, word] : words_) {
    for (const std::string& spelling : word.spellings) {
      const std::size_t apostrophe = spelling.find('\'');
      if (apostrophe == 0 || apostrophe == std::string::npos || apostrophe + 1 == spelling.size()) continue;
      // An elision joins two words, each counted as itself ("qu'il").
      if (IsElided(spelling)) continue;
      const std::optional<std::string> stem = options_.coding.KeyFormOf(spelling.substr(0, apostrophe));
      const std::optional<std::string> ending = options_.coding.KeyFormOf(spelling.substr(apostrophe + 1));
      // A longer ending is a word of its own after an elision ("dell'anno"): both keep their counts.
      if (!stem || !ending || ending->size() > kMaxContractionEnding || !words_.contains(*stem)) continue;
      // The pointer stays valid because map nodes do not move and nothing is inserted or erased
      // here. The break below lets a key join one stem only, through its first fitting spelling.
      byStem[*stem].push_back({&word, *ending, timesWritten(options_.coding.LowerText(spelling))});
      break;
    }
  }
  const auto writtenAlone = [&](const std::string& key) { return TimesWrittenAlone(key, timesWritten); };
  std::size_t joined = 0;
  std::map<std::string, double> contractedByEnding;
  for (auto& [stemKey, contractions] : byStem) {
    VocabularyWord& stem = words_.at(stemKey);
    double written = writtenAlone(stemKey);
    for (const Contraction& contraction : contractions) written += contraction.written;
    if (written == 0) continue;
    // Shares are taken from the score before any deduction; otherwise the order of the
    // contractions would change the result.
    const double stemScore = stem.score;
    for (const Contraction& contraction : contractions) {
      const double share = stemScore * contraction.written / written;
      contraction.word->score += share;
      stem.score -= share;
      contractedByEnding[contraction.ending] += contraction.written;
      joined += contraction.written > 0 ? 1 : 0;
    }
  }
  // An ending counted as a word ("re" of "you're") keeps the share the corpus writes it alone.
  for (const auto& [ending, contracted] : contractedByEnding) {
    if (contracted == 0 || !words_.contains(ending)) continue;
    const double alone = writtenAlone(ending);
    words_.at(ending).score *= alone / (alone + contracted);
  }
  return joined;
}

// Run before the spelling lists are added, this would remove every ranked word except the given
// ones, which carry a spelling from the start.
std::size_t Vocabulary::DropUnspelled() {
  return std::erase_if(words_, [&](const auto& entry) {
    const bool unspelled = entry.second.spellings.empty();
    if (unspelled) rankedSpellings_.erase(entry.first);
    return unspelled;
  });
}

std::vector<std::string> Vocabulary::MixedScriptWords() const {
  std::vector<std::string> mixed;
  for (const auto& [key, word] : words_) {
    if (options_.coding.MixesScripts(key)) mixed.push_back(key);
  }
  return mixed;
}

// Skips the one-letter test of Admit, as the key must be in words_ anyway. The mark covers all
// spellings of the key, and a repeated entry is counted again.
std::size_t Vocabulary::MarkOffensive(const std::vector<std::string>& words) {
  std::size_t marked = 0;
  for (const std::string& display : words) {
    const std::optional<std::string> text = options_.coding.TextOfUtf8(display);
    const std::optional<std::string> key = text ? options_.coding.KeyFormOf(*text) : std::nullopt;
    if (!key) continue;
    const auto found = words_.find(*key);
    if (found == words_.end()) continue;
    found->second.offensive = true;
    ++marked;
  }
  return marked;
}

std::map<std::string, int> Vocabulary::Levels() const {
  std::vector<std::pair<const std::string*, const VocabularyWord*>> order;
  for (const auto& [key, word] : words_) order.emplace_back(&key, &word);
  // Equal scores fall back to rank, where kUnranked, the largest value, sorts last; what still
  // ties stays in key order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.second->score != b.second->score) return a.second->score > b.second->score;
    return a.second->rank < b.second->rank;
  });
  std::map<std::string, int> levels;
  for (std::size_t place = 0; place < order.size(); ++place) {
    const VocabularyWord& word = *order[place].second;
    // Offensive words and abbreviations still occupy their place, so demoting one does not lift
    // the words behind it.
    levels[*order[place].first] =
        word.offensive || IsAbbreviation(word) ? kLowestLevel : LevelOfPlace(place, word.score > 0);
  }
  return levels;
}
