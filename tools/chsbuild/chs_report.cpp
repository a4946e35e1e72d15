/*
 * Reads the words back out of a finished image and gathers figures for judging its content by eye.
 * One walk over the image fills the counts and groups the one-character words by syllable. Each
 * reported syllable then gets its first characters, and the leading one is compared with the
 * heaviest in the model. The result can be formatted as plain text.
 */
#include "tools/chsbuild/chs_report.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/chinese/chs_format.h"
#include "platform/text/utf16.h"
#include "tools/chsbuild/chs_verifier.h"

const std::vector<std::string> kReportedSyllables = {"bu",  "ta",  "yi", "ge",  "ma",    "zhong", "jiu",
                                                     "hen", "jin", "de", "shi", "shang", "wo",    "ni",
                                                     "zai", "you", "le", "he",  "ren",   "shuo"};

namespace {

// A full syllable's characters as the collectors emit them: level first, then use count; equal
// bytes keep the list's order.
std::vector<std::u16string> FirstCharacters(std::vector<std::pair<std::uint8_t, std::u16string>> list) {
  // Compares the priority byte alone; the stable sort leaves ties in the order in which the image
  // walk met them.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::u16string> first;
  for (std::size_t i = 0; i < list.size() && i < 5; ++i) first.push_back(list[i].second);
  return first;
}

}  // namespace

ChsReport ReportChsImage(std::vector<std::uint8_t>& image, const ChsModel& model, const ScriptSets* script) {
  ChsReport report;
  std::set<char16_t> otherScript;
  std::map<std::pair<std::u16string, std::vector<std::uint16_t>>, int> placed;
  std::map<std::u16string, std::set<std::vector<std::uint16_t>>> readings;
  std::map<std::uint16_t, std::vector<std::pair<std::uint8_t, std::u16string>>> characters;
  std::vector<std::string> errors;
  ForEachImageWord(image, errors, [&](const ImageWord& word) {
    ++report.entries;
    // Without script sets the count of other-script characters stays 0. With them, a character
    // counts once however many words use it.
    if (script) {
      for (const char16_t c : word.word) {
        if (script->IsOtherScript(c)) otherScript.insert(c);
      }
    }
    // Tests for exactly 2, so a word found three times under one path still adds one.
    if (++placed[{word.word, word.path}] == 2) ++report.repeatedUnderOneReading;
    readings[word.word].insert(word.path);
    if (word.path.size() == 1) characters[word.path[0]].emplace_back(word.priority, word.word);
  });
  report.otherScriptCharacters = otherScript.size();
  // Adds one for each word of two or more characters that has several paths, however many there
  // are. Single characters are left out, since several readings are normal for them.
  for (const auto& [word, paths] : readings) report.severalReadings += word.size() > 1 && paths.size() > 1;
  for (const std::string& syllable : kReportedSyllables) {
    // A syllable that the model lacks has index 0, which BuildChsModel gives to no word, so its
    // list comes out empty.
    SyllableTop top{syllable, FirstCharacters(characters[model.SyllableIndex(syllable)]), false};
    const ModelWord* heaviest = nullptr;
    for (const ModelWord& word : model.words) {
      // The strict comparison keeps the earlier of two equally heavy words, so with such a tie
      // only that one counts as the commonest.
      if (word.path.size() == 1 && model.syllables[word.path[0]] == syllable &&
          (!heaviest || word.weight > heaviest->weight))
        heaviest = &word;
    }
    // Stays false when the model or the image has no character for the syllable.
    top.commonestFirst = heaviest && !top.first.empty() && top.first.front() == heaviest->word;
    report.syllables.push_back(std::move(top));
  }
  return report;
}

std::string FormatChsReport(const ChsReport& report) {
  std::string text = "entries                      " + std::to_string(report.entries) + '\n' +
                     "characters of the other script " + std::to_string(report.otherScriptCharacters) + '\n' +
                     "words repeated under a reading " + std::to_string(report.repeatedUnderOneReading) +
                     '\n' + "words with several readings  " + std::to_string(report.severalReadings) + '\n';
  for (const SyllableTop& top : report.syllables) {
    // Pads the name to eight columns: "bu" gets 6 spaces, "zhong" 3. The cap of 7 leaves at least
    // one space after a longer name and keeps the unsigned subtraction from wrapping.
    text += "  " + top.syllable + std::string(8 - std::min<std::size_t>(top.syllable.size(), 7), ' ');
    for (const std::u16string& word : top.first) text += Utf16ToUtf8(word) + ' ';
    text += top.commonestFirst ? "\n" : " (the commonest is not first)\n";
  }
  return text;
}
