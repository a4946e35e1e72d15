#include "tools/chsbuild/chs_model.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/word_order.h"

namespace {

bool IsPinyin(const std::string& syllable) {
  return !syllable.empty() && syllable.size() <= 6 &&
         std::all_of(syllable.begin(), syllable.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool InCharacterTable(char16_t c) {
  return c >= chs::kFirstCharacter && c - chs::kFirstCharacter < chs::kMaxCharacterCount;
}

std::size_t CharacterIndex(char16_t c) { return static_cast<std::size_t>(c - chs::kFirstCharacter); }

// Vague input lets one initial or final stand for its neighbour: z/zh, c/ch, s/sh, n/l, f/h, r/l
// and an/ang, en/eng, in/ing (which cover ian/iang and uan/uang).
std::vector<std::string> VagueSpellings(const std::string& syllable) {
  static const std::vector<std::pair<std::string, std::string>> kInitials = {
      {"zh", "z"}, {"ch", "c"}, {"sh", "s"}, {"z", "zh"}, {"c", "ch"}, {"s", "sh"},
      {"n", "l"},  {"l", "n"},  {"f", "h"},  {"h", "f"},  {"r", "l"},  {"l", "r"}};
  static const std::vector<std::pair<std::string, std::string>> kFinals = {
      {"ang", "an"}, {"eng", "en"}, {"ing", "in"}, {"an", "ang"}, {"en", "eng"}, {"in", "ing"}};
  std::vector<std::string> spellings;
  for (const auto& [from, to] : kInitials) {
    const bool longerInitialTaken = from.size() == 1 && syllable.size() > 1 && (syllable[1] == 'h') &&
                                    (from == "z" || from == "c" || from == "s");
    if (syllable.starts_with(from) && !longerInitialTaken)
      spellings.push_back(to + syllable.substr(from.size()));
  }
  for (const auto& [from, to] : kFinals) {
    if (syllable.size() > from.size() && syllable.ends_with(from)) {
      spellings.push_back(syllable.substr(0, syllable.size() - from.size()) + to);
    }
  }
  return spellings;
}

// How strongly a character is read as a syllable: its own entries first, then its words.
struct ReadingScore {
  double own = 0;
  double inWords = 0;
  bool operator>(const ReadingScore& other) const {
    return own != other.own ? own > other.own : inWords > other.inWords;
  }
};

std::uint8_t CharacterLevel(std::size_t rank, bool rare) {
  if (rare) return 0;
  static constexpr std::array<std::size_t, 5> kBands = {300, 1500, 3500, 6000, 9000};
  for (std::size_t band = 0; band < kBands.size(); ++band) {
    if (rank < kBands[band]) return static_cast<std::uint8_t>(7 - band);
  }
  return 1;
}

// Two-character words by their rank: 800 at level 7, then 1,200 at 6, 2,000 at 5, 4,000 at 4, 7,000 at
// 3, the others at 2. The sentence scores a word of level 4 or more above the common single
// characters it covers, and no two-character word below 3, so only the commonest words take part.
constexpr std::array<std::size_t, 5> kTwoCharacterBands = {800, 2000, 4000, 8000, 15000};

std::uint8_t WordLevel(std::size_t rank, std::size_t weighed, std::size_t length) {
  if (length == 2) {
    for (std::size_t band = 0; band < kTwoCharacterBands.size(); ++band) {
      if (rank < kTwoCharacterBands[band]) return static_cast<std::uint8_t>(7 - band);
    }
    return 2;
  }
  const double share = static_cast<double>(rank) / static_cast<double>(std::max<std::size_t>(weighed, 1));
  static constexpr std::array<double, 5> kCumulative = {0.02, 0.10, 0.20, 0.40, 0.70};
  for (std::size_t band = 0; band < kCumulative.size(); ++band) {
    if (share < kCumulative[band]) return static_cast<std::uint8_t>(7 - band);
  }
  return 2;
}

}  // namespace

std::uint16_t ChsModel::SyllableIndex(const std::string& letters) const {
  const auto found = std::lower_bound(syllables.begin() + 1, syllables.end(), letters);
  return found != syllables.end() && *found == letters ? static_cast<std::uint16_t>(found - syllables.begin())
                                                       : 0;
}

std::uint64_t StrokeValue(const std::string& letters) {
  std::uint64_t value = 0;
  int position = 0;
  for (const char letter : letters) {
    if (position == 16) break;
    std::uint64_t stroke = 0;
    switch (letter) {
      case 'h':
        stroke = 3;
        break;
      case 's':
        stroke = 5;
        break;
      case 'p':
        stroke = 6;
        break;
      case 'n':
        stroke = 9;
        break;
      case 'z':
        stroke = 10;
        break;
      default:
        continue;
    }
    value |= stroke << (4 * position++);
  }
  return value;
}

namespace {

bool Admissible(const ChineseSourceWord& source, ChsModel::Counts& counts) {
  if (source.weight <= 0) {
    ++counts.weightless;
    return false;
  }
  if (source.word.empty() || source.word.size() > chs::kMaxSystemDepth ||
      !std::all_of(source.word.begin(), source.word.end(), InCharacterTable)) {
    ++counts.outsideTable;
    return false;
  }
  if (source.syllables.size() != source.word.size() ||
      !std::all_of(source.syllables.begin(), source.syllables.end(), IsPinyin)) {
    ++counts.badReading;
    return false;
  }
  return true;
}

// Each character keeps its three strongest readings: a word is found by the readings of its
// characters, so a word read otherwise could never be looked up.
std::unordered_map<char16_t, std::vector<std::string>> ChooseReadings(
    const std::vector<const ChineseSourceWord*>& words) {
  std::unordered_map<char16_t, std::map<std::string, ReadingScore>> scores;
  for (const ChineseSourceWord* word : words) {
    for (std::size_t i = 0; i < word->word.size(); ++i) {
      ReadingScore& score = scores[word->word[i]][word->syllables[i]];
      if (word->word.size() == 1) {
        score.own += word->weight + 1;
      } else {
        score.inWords += word->weight + 1;
      }
    }
  }
  std::unordered_map<char16_t, std::vector<std::string>> readings;
  for (auto& [character, bySyllable] : scores) {
    std::vector<std::pair<std::string, ReadingScore>> ranked(bySyllable.begin(), bySyllable.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (ranked.size() > chs::kMaxReadings) ranked.resize(chs::kMaxReadings);
    for (const auto& [syllable, score] : ranked) readings[character].push_back(syllable);
  }
  return readings;
}

void AssignLevels(std::vector<ModelWord>& words) {
  std::vector<ModelWord*> byWeight;
  for (ModelWord& word : words) byWeight.push_back(&word);
  std::stable_sort(byWeight.begin(), byWeight.end(),
                   [](const ModelWord* a, const ModelWord* b) { return a->weight > b->weight; });
  std::map<std::size_t, std::size_t> weighed;
  for (const ModelWord* word : byWeight) ++weighed[word->word.size()];
  std::map<std::size_t, std::size_t> rank;
  for (ModelWord* word : byWeight) {
    const std::size_t length = word->word.size();
    const std::size_t position = rank[length]++;
    word->level =
        length == 1 ? CharacterLevel(position, word->rare) : WordLevel(position, weighed[length], length);
  }
}

// The collectors put a two-character word that the keys abbreviate (the first syllable in full,
// the second begun: he+n in "hen") before the characters of the syllable those keys spell when the
// word's level reaches 5 (up to four keys) or 4 (more keys). Such a word is kept below that.
void KeepAbbreviationsBelowSyllables(std::vector<ModelWord>& words, const ChsModel& model) {
  for (ModelWord& word : words) {
    if (word.path.size() != 2) continue;
    const std::string& first = model.syllables[word.path[0]];
    const std::string& second = model.syllables[word.path[1]];
    for (std::size_t begun = 1; begun < second.size(); ++begun) {
      const std::string keys = first + second.substr(0, begun);
      if (model.SyllableIndex(keys) == 0) continue;
      const std::uint8_t highest = keys.size() <= 4 ? 4 : 3;
      word.level = std::min(word.level, highest);
    }
  }
}

// Use counts from 15 (the heaviest word of its length) down on a logarithmic scale of the weight,
// the same scale for every level: the collectors merge levels into one bucket (a capped working
// level), where the count alone orders them. Within one node no two words share a count while
// there are counts left, so a node's commonest word comes first.
void AssignUseCounts(std::vector<ModelWord>& words) {
  struct Span {
    double lowest = 0;
    double highest = 0;
  };
  std::map<std::size_t, Span> spans;
  for (const ModelWord& word : words) {
    const double weight = std::log(word.weight);
    auto [span, added] = spans.try_emplace(word.word.size(), Span{weight, weight});
    span->second.lowest = std::min(span->second.lowest, weight);
    span->second.highest = std::max(span->second.highest, weight);
  }
  std::map<std::vector<std::uint16_t>, std::vector<ModelWord*>> nodes;
  for (ModelWord& word : words) {
    const Span& span = spans.at(word.word.size());
    const double range = span.highest - span.lowest;
    const double position = range > 0 ? (std::log(word.weight) - span.lowest) / range : 1.0;
    word.useCount = static_cast<std::uint8_t>(std::lround(15 * position));
    nodes[word.path].push_back(&word);
  }
  for (auto& [node, list] : nodes) {
    std::stable_sort(list.begin(), list.end(),
                     [](const ModelWord* a, const ModelWord* b) { return a->weight > b->weight; });
    for (std::size_t i = 1; i < list.size(); ++i) {
      const std::uint8_t above = list[i - 1]->useCount;
      if (list[i]->useCount >= above) list[i]->useCount = above == 0 ? 0 : above - 1;
    }
  }
}

// Keeps every node within the format: at most 84 children below depth 1 (the table length is one
// byte) and at most 128 words in a first group. Heavier words are placed first, so what is cut
// or moved to the second group is the lightest.
std::vector<ModelWord> FitNodeLimits(std::vector<ModelWord> words, ChsModel::Counts& counts) {
  std::stable_sort(words.begin(), words.end(),
                   [](const ModelWord& a, const ModelWord& b) { return a.weight > b.weight; });
  struct NodeUse {
    std::set<std::uint16_t> children;
    std::size_t firstGroup = 0;
  };
  std::unordered_map<std::u16string, NodeUse> nodes;
  std::vector<ModelWord> kept;
  std::vector<NodeUse*> along;
  for (ModelWord& word : words) {
    // The nodes along the word's path, the root first and the word's own node last.
    along.clear();
    std::u16string prefix;
    along.push_back(&nodes[prefix]);
    for (const std::uint16_t code : word.path) {
      prefix.push_back(static_cast<char16_t>(code));
      along.push_back(&nodes[prefix]);
    }
    bool fits = true;
    for (std::size_t depth = 2; depth < word.path.size() && fits; ++depth) {
      const NodeUse& node = *along[depth];
      fits = node.children.contains(word.path[depth]) || node.children.size() < chs::kMaxDeepChildren;
    }
    const int depth = static_cast<int>(word.path.size());
    NodeUse& own = *along.back();
    if (fits && InFirstGroup(depth, word.level) && own.firstGroup == chs::kMaxFirstGroup) {
      if (depth >= 4) {
        fits = false;
      } else {
        word.level = depth == 2 ? 2 : 0;
      }
    }
    if (!fits) {
      ++counts.overNodeLimits;
      continue;
    }
    if (InFirstGroup(depth, word.level)) ++own.firstGroup;
    for (std::size_t i = 0; i < word.path.size(); ++i) along[i]->children.insert(word.path[i]);
    kept.push_back(std::move(word));
  }
  return kept;
}

}  // namespace

ChsModel BuildChsModel(const std::vector<ChineseSourceWord>& source,
                       const std::map<char16_t, std::string>& strokes) {
  ChsModel model;
  model.counts.read = source.size();
  std::vector<const ChineseSourceWord*> admitted;
  for (const ChineseSourceWord& word : source) {
    if (Admissible(word, model.counts)) admitted.push_back(&word);
  }
  const auto readings = ChooseReadings(admitted);
  std::set<std::string> inventory;
  for (const auto& [character, syllables] : readings) inventory.insert(syllables.begin(), syllables.end());
  if (inventory.size() >= 1024)
    throw std::runtime_error("more than 1,023 syllables: the user dictionary can't name them");
  model.syllables.push_back("");
  model.syllables.insert(model.syllables.end(), inventory.begin(), inventory.end());

  model.vague.resize(model.syllables.size());
  for (std::size_t i = 1; i < model.syllables.size(); ++i) {
    for (const std::string& spelling : VagueSpellings(model.syllables[i])) {
      const std::uint16_t alternative = model.SyllableIndex(spelling);
      std::vector<std::uint16_t>& slots = model.vague[i];
      if (alternative != 0 && slots.size() < chs::kVagueSlots &&
          std::find(slots.begin(), slots.end(), alternative) == slots.end()) {
        slots.push_back(alternative);
      }
    }
  }

  model.readings.assign(chs::kMaxCharacterCount, {0, 0, 0});
  model.strokes.assign(chs::kMaxCharacterCount, 0);
  for (const auto& [character, syllables] : readings) {
    for (std::size_t i = 0; i < syllables.size(); ++i)
      model.readings[CharacterIndex(character)][i] = model.SyllableIndex(syllables[i]);
  }
  for (const auto& [character, letters] : strokes) {
    if (InCharacterTable(character)) model.strokes[CharacterIndex(character)] = StrokeValue(letters);
  }

  struct Merged {
    double weight = 0;
    bool rare = false;
  };
  std::map<std::pair<std::u16string, std::vector<std::uint16_t>>, Merged> unique;
  for (const ChineseSourceWord* word : admitted) {
    std::vector<std::uint16_t> path;
    for (std::size_t i = 0; i < word->word.size(); ++i) {
      const auto& chosen = model.readings[CharacterIndex(word->word[i])];
      const std::uint16_t syllable = model.SyllableIndex(word->syllables[i]);
      if (syllable == 0 || std::find(chosen.begin(), chosen.end(), syllable) == chosen.end()) break;
      path.push_back(syllable);
    }
    if (path.size() != word->word.size()) {
      ++model.counts.unreadable;
      continue;
    }
    auto [entry, added] = unique.try_emplace({word->word, path}, Merged{word->weight, word->rare});
    if (!added) {
      ++model.counts.duplicates;
      entry->second.weight = std::max(entry->second.weight, word->weight);
    }
  }
  std::vector<ModelWord> words;
  for (const auto& [key, merged] : unique)
    words.push_back({.word = key.first, .path = key.second, .weight = merged.weight, .rare = merged.rare});
  AssignLevels(words);
  KeepAbbreviationsBelowSyllables(words, model);
  AssignUseCounts(words);
  model.words = FitNodeLimits(std::move(words), model.counts);
  return model;
}
