/*
 * Turns code tables and word counts into the key-sorted entries of a dictionary source. WubiCodes
 * or StrokeCodes pairs words with codes, and MakeCodeDictionary groups the pairs by code, ranks
 * each group by count and gives it a level. WordCounts supplies the counts that StrokeCodes and
 * MakeCodeDictionary share, so both should get the same map. Nothing is kept between calls; what
 * MakeCodeDictionary drops is tallied in its result.
 */
#include "tools/chsbuild/code_dictionary.h"

#include <algorithm>
#include <unordered_map>

#include "engine/api/word_limits.h"
#include "platform/text/utf16.h"

namespace {

constexpr std::size_t kMaxWubiLetters = 4;
// The image offers at most this many forms in place of one key.
constexpr std::size_t kMaxFormsPerCode = 15;
// Levels by the rank of a word's count, as the Western dictionaries give them: the most frequent
// 200 words 7, to 1,000 6, to 3,000 5, to 12,000 4, every further counted word 3, uncounted 0.
constexpr std::size_t kRankLimits[] = {200, 1000, 3000, 12000};
constexpr int kTopLevel = 7;
constexpr int kCountedLevel = 3;
constexpr int kUncountedLevel = 0;

// The characters of the unified CJK block, which the device's font draws; the tables' rarer
// characters (the extensions, the other planes) would show as empty boxes.
constexpr char16_t kFirstCharacter = 0x4E00;
constexpr char16_t kLastCharacter = 0x9FFF;

// Length is in UTF-16 units. Surrogates lie above kLastCharacter, so a character beyond the basic
// plane such as U+20000 fails here without being decoded.
bool FitsImage(std::u16string_view word) {
  return !word.empty() && word.size() <= kMaxWordUnits &&
         std::all_of(word.begin(), word.end(),
                     [](char16_t c) { return c >= kFirstCharacter && c <= kLastCharacter; });
}

// Unihan links only some Traditional and variant forms to their Simplified ones (説 has none), so
// a Simplified code dictionary keeps the characters of the Simplified sets alone: the 8,105
// standard characters and GB 2312, without the other script's forms.
bool OutsideScript(std::u16string_view word, const ScriptSets& script) { return !script.AllCommon(word); }

// The position in "hspnz" plus one is the digit, so "pn" gives "34". One unknown letter voids the
// whole order, and callers read the empty result as no order.
std::string StrokeDigits(const std::string& letters) {
  std::string digits;
  for (const char letter : letters) {
    const std::size_t stroke = std::string_view("hspnz").find(letter);
    if (stroke == std::string_view::npos) return {};
    digits += static_cast<char>('1' + stroke);
  }
  return digits;
}

// Words with a count of zero or less get no entry, which the caller takes as uncounted. The
// ranking holds pointers to the map's keys, so counts must stay unchanged while it is in use.
std::unordered_map<std::u16string, int> LevelsByRank(const std::map<std::u16string, double>& counts) {
  std::vector<std::pair<double, const std::u16string*>> ranked;
  for (const auto& [word, count] : counts) {
    if (count > 0) ranked.emplace_back(count, &word);
  }
  // Equal counts keep the map's key order, so levels come out the same on each run.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::unordered_map<std::u16string, int> levels;
  for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
    int level = kTopLevel;
    // Ranks start at 0: rank 199 stays at 7, rank 200 passes one limit and gets 6, and rank 12000
    // passes all four and gets 3.
    for (const std::size_t limit : kRankLimits) {
      if (rank < limit) break;
      --level;
    }
    levels[*ranked[rank].second] = std::max(level, kCountedLevel);
  }
  return levels;
}

}  // namespace

std::map<std::u16string, double> WordCounts(const std::vector<ChineseSourceWord>& readings) {
  std::map<std::u16string, double> counts;
  // A row of weight 0 still creates an entry, so readers of the map test the count and not just
  // its presence.
  for (const ChineseSourceWord& row : readings) counts[row.word] += row.weight;
  return counts;
}

std::vector<CodedWord> WubiCodes(const std::vector<ChineseSourceWord>& table) {
  std::vector<CodedWord> coded;
  for (const ChineseSourceWord& row : table) {
    // The reading-table parser puts the code where a pinyin reading would stand, so a valid row
    // has exactly one syllable. The row's weight is not used.
    if (row.syllables.size() != 1) continue;
    const std::string& code = row.syllables.front();
    if (code.empty() || code.size() > kMaxWubiLetters ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      continue;
    }
    coded.push_back({row.word, code});
  }
  return coded;
}

std::vector<CodedWord> StrokeCodes(const std::map<char16_t, std::string>& strokes,
                                   const std::map<std::u16string, double>& counts, std::size_t maxWords) {
  // An empty result means the word can't be coded: a character has no usable order, or the joined
  // digits exceed kMaxWordUnits. The limit applies to digits, not characters: 我们 with orders
  // 3213243 and 32425 takes 12.
  const auto codeOf = [&](std::u16string_view word) {
    std::string code;
    for (const char16_t c : word) {
      const auto found = strokes.find(c);
      const std::string digits = found == strokes.end() ? std::string() : StrokeDigits(found->second);
      if (digits.empty()) return std::string();
      code += digits;
    }
    return code.size() <= kMaxWordUnits ? code : std::string();
  };
  std::vector<CodedWord> coded;
  std::vector<std::pair<double, std::u16string>> words;
  for (const auto& [word, count] : counts) {
    if (count <= 0) continue;
    if (word.size() == 1) {
      // Single characters are added at once and don't count towards maxWords.
      if (std::string code = codeOf(word); !code.empty()) coded.push_back({word, std::move(code)});
    } else {
      words.emplace_back(count, word);
    }
  }
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::size_t taken = 0;
  for (const auto& [count, word] : words) {
    if (taken == maxWords) break;
    // A word without a code takes no place, so the next most counted one moves up.
    if (std::string code = codeOf(word); !code.empty()) {
      coded.push_back({word, std::move(code)});
      ++taken;
    }
  }
  return coded;
}

CodeDictionary MakeCodeDictionary(const std::vector<CodedWord>& coded,
                                  const std::map<std::u16string, double>& counts, const ScriptSets* script) {
  const std::unordered_map<std::u16string, int> levels = LevelsByRank(counts);
  // A word missing from the counts weighs 0 and sorts behind the counted ones.
  const auto countOf = [&](const std::u16string& word) {
    const auto found = counts.find(word);
    return found == counts.end() ? 0.0 : found->second;
  };
  CodeDictionary dictionary;
  std::map<std::string, std::vector<std::u16string>> byCode;
  for (const CodedWord& entry : coded) {
    // This test comes first, so a word that fails both is tallied only in wordsLeftOut.
    if (!FitsImage(entry.word)) {
      ++dictionary.wordsLeftOut;
      continue;
    }
    if (script && OutsideScript(entry.word, *script)) {
      ++dictionary.outsideScriptLeftOut;
      continue;
    }
    // The list is created only after both tests pass, so no code has an empty list and
    // words.front() below is valid.
    std::vector<std::u16string>& words = byCode[entry.code];
    // A repeated pair is dropped without being tallied.
    if (std::find(words.begin(), words.end(), entry.word) == words.end()) words.push_back(entry.word);
  }
  for (auto& [code, words] : byCode) {
    // Equal counts keep the order of the code table.
    std::stable_sort(words.begin(), words.end(), [&](const std::u16string& a, const std::u16string& b) {
      return countOf(a) > countOf(b);
    });
    // The cut follows the sort, so the least counted forms go: 17 words under one code keep 15 and
    // add 2 to wordsLeftOut.
    if (words.size() > kMaxFormsPerCode) {
      dictionary.wordsLeftOut += words.size() - kMaxFormsPerCode;
      words.resize(kMaxFormsPerCode);
    }
    SourceWord word;
    word.key = code;
    // After the sort the first word has the highest count, so the code takes the best level among
    // its words.
    const auto level = levels.find(words.front());
    word.level = level == levels.end() ? kUncountedLevel : level->second;
    for (const std::u16string& form : words) word.forms.push_back(Utf16ToUtf8(form));
    dictionary.words.push_back(std::move(word));
  }
  return dictionary;
}

std::size_t OutsideScriptForms(const std::vector<SourceWord>& words, const ScriptSets& script) {
  std::size_t found = 0;
  for (const SourceWord& word : words) {
    // A form counts once however many of its characters are outside the sets, and again under each
    // further code that holds it.
    for (const std::string& form : word.forms) found += OutsideScript(Utf8ToUtf16(form), script) ? 1 : 0;
  }
  return found;
}
