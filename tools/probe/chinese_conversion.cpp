/*
 * Drives the language engine as a keyboard would, one pinyin letter at a time, and measures what
 * comes back. Typing builds up a key sequence and times a query after each key; conversion then
 * accepts the first candidate again and again until the keys are used up. One entry point prints
 * the candidates after each letter, the other scores a test set in two engine modes. The engine's
 * options outlive a call, so each entry point sets them before typing, while ConvertLine runs
 * under whatever is set.
 */
#include "tools/probe/chinese_conversion.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <iterator>

#include "platform/text/utf16.h"
#include "tools/probe/pinyin_test_set.h"
#include "tools/probe/word_typing.h"

namespace {

// Returns a copy, so callers keep their list across later queries; a null result becomes an empty
// list.
std::vector<Candidate> Query(LanguageEngine& engine, const LetterLayout& layout,
                             const std::vector<KeyInput>& keys, RecentWords& recent, bool composing) {
  std::u16string reading;
  const std::vector<Candidate>* list =
      engine.GetCandidates(keys, {}, false, false, layout.keyboardType, layout.letters, layout.secondLetters,
                           &recent, composing, false, 0, &reading);
  return list ? *list : std::vector<Candidate>();
}

struct TypedPinyin {
  std::vector<KeyInput> keys;
  std::vector<Candidate> candidates;  // after the last key
};

// Types the letters one key at a time as the keyboard queries the engine; each step is passed the
// letters so far, the query's time and its candidates.
template <typename EachKey>
TypedPinyin TypePinyin(const std::string& pinyin, LanguageEngine& engine, const LetterLayout& layout,
                       RecentWords& recent, EachKey eachKey) {
  TypedPinyin typed;
  for (std::size_t i = 0; i < pinyin.size(); ++i) {
    const std::optional<KeyInput> key = KeyFor(layout, engine, static_cast<char16_t>(pinyin[i]));
    // A letter the layout has no key for is dropped: it is neither queried nor timed, and eachKey
    // is not called for it.
    if (!key) continue;
    typed.keys.push_back(*key);
    const auto start = std::chrono::steady_clock::now();
    typed.candidates = Query(engine, layout, typed.keys, recent, false);
    // The time includes copying the candidate list in Query.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    eachKey(pinyin.substr(0, i + 1), took.count(), typed.candidates);
  }
  return typed;
}

}  // namespace

// Only the queries made while typing are timed, not those for the remainder. If the engine runs
// out of candidates early, the text covers just the part converted so far.
LineConversion ConvertLine(const std::string& pinyin, LanguageEngine& engine, const LetterLayout& layout) {
  LineConversion line;
  CommittedWords recent;
  TypedPinyin typed =
      TypePinyin(pinyin, engine, layout, recent,
                 [&](const std::string&, double ms, const auto&) { line.msPerKey.push_back(ms); });
  std::vector<KeyInput>& keys = typed.keys;
  std::vector<Candidate>& candidates = typed.candidates;
  while (!keys.empty() && !candidates.empty()) {
    const Candidate& first = candidates.front();
    // One unit of the reading stands for one key: with "nihao" typed and a first candidate read
    // "ni", two keys go and "hao" is queried again. The minimum keeps a reading longer than the
    // input from erasing past the end.
    const std::size_t taken = std::min(first.reading.size(), keys.size());
    // An empty reading would use up no key and the loop would never end.
    if (taken == 0) break;
    line.text += first.word.View();
    recent.Add(CommittedCandidate(engine, first.word.View()));
    keys.erase(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(taken));
    // Replaces the list that `first` refers into, so it has to come after the last use of `first`.
    // Composing is true from here on, as part of the input is already committed.
    if (!keys.empty()) candidates = Query(engine, layout, keys, recent, true);
  }
  return line;
}

void ConvertPinyin(const std::vector<std::string>& pinyin, LanguageEngine& engine, const LetterLayout& layout,
                   std::size_t visible, std::ostream& out) {
  engine.SetOptions(kWholeSentenceOption);
  for (const std::string& letters : pinyin) {
    // Fresh for each input, so one line's words cannot influence the next.
    CommittedWords recent;
    TypePinyin(letters, engine, layout, recent,
               [&](const std::string& typed, double ms, const std::vector<Candidate>& candidates) {
                 out << "  " << std::left << std::setw(20) << typed << std::right << std::fixed
                     << std::setprecision(3) << std::setw(8) << ms << " ms ";
                 for (std::size_t i = 0; i < candidates.size() && i < visible; ++i)
                   out << ' ' << Utf16ToUtf8(std::u16string(candidates[i].word.View()));
                 out << '\n';
               });
  }
}

// Returns 1 only when the file cannot be read; wrong conversions are printed and scored but still
// end in 0.
int RunPinyinTest(const std::string& path, LanguageEngine& engine, const LetterLayout& layout,
                  std::ostream& out, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "skarlund-probe: cannot read " << path << '\n';
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::vector<PinyinTestLine> lines = ParsePinyinTestSet(text);
  // The whole set runs once per mode with a new score each time, so the two reports can be
  // compared directly.
  for (const auto& [option, mode] : {std::pair{kWholeSentenceOption, "whole sentence"}, {0u, "tap-first"}}) {
    engine.SetOptions(option);
    ConversionScore score;
    out << mode << ":\n";
    for (const PinyinTestLine& line : lines) {
      const LineConversion converted = ConvertLine(line.pinyin, engine, layout);
      for (const double ms : converted.msPerKey) score.AddKey(ms);
      if (!score.AddSentence(converted.text, line.hanzi))
        out << "  " << line.pinyin << "  " << Utf16ToUtf8(line.hanzi) << "  got "
            << Utf16ToUtf8(converted.text) << '\n';
    }
    out << "sentences right    " << score.sentencesRight << " of " << score.sentences << '\n'
        << "character accuracy " << std::fixed << std::setprecision(3) << score.CharacterAccuracy() << '\n'
        << "ms per key         " << std::setprecision(4) << score.MeanMsPerKey() << " mean, " << score.worstMs
        << " worst\n";
  }
  return 0;
}
