/*
 * Types pinyin into the engine one letter at a time, timing each query, and either prints the
 * candidates after each key or scores the final first candidate against the expected characters.
 * Both commands switch the whole-sentence option on and then share TypePinyin; they differ in the
 * callback they pass and in what they do with its result.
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

// The engine's option bit that offers the whole sentence first.
constexpr unsigned kWholeSentenceOption = 1u << 4;

struct TypedPinyin {
  std::vector<std::u16string> candidates;  // after the last key
  std::vector<double> msPerKey;
};

// Types the letters one key at a time as the keyboard queries the engine; each step is passed the
// letters so far, the query's time and its candidates.
template <typename EachKey>
TypedPinyin TypePinyin(const std::string& pinyin, LanguageEngine& engine, const LetterLayout& layout,
                       EachKey eachKey) {
  TypedPinyin typed;
  // New for each call, so the words passed as recent don't carry over from one sentence to the
  // next.
  CommittedWords recent;
  std::vector<KeyInput> keys;
  for (std::size_t i = 0; i < pinyin.size(); ++i) {
    const std::optional<KeyInput> key = KeyFor(layout, engine, static_cast<char16_t>(pinyin[i]));
    // A letter without a key causes no query and no time, yet it still appears in the text passed
    // with the next key.
    if (!key) continue;
    keys.push_back(*key);
    const auto start = std::chrono::steady_clock::now();
    // The whole key sequence is queried again at each step and the result overwritten, so the last
    // key's candidates remain.
    typed.candidates = CandidatesFor(engine, layout, keys, recent, false);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    typed.msPerKey.push_back(took.count());
    // Called after the time is taken, so printing doesn't count towards the query.
    eachKey(pinyin.substr(0, i + 1), took.count(), typed.candidates);
  }
  return typed;
}

}  // namespace

void ConvertPinyin(const std::vector<std::string>& pinyin, LanguageEngine& engine, const LetterLayout& layout,
                   std::size_t visible, std::ostream& out) {
  // Set before the first key, as the queries of all the words rely on it.
  engine.SetOptions(kWholeSentenceOption);
  for (const std::string& letters : pinyin) {
    TypePinyin(letters, engine, layout,
               [&](const std::string& typed, double ms, const std::vector<std::u16string>& candidates) {
                 out << "  " << std::left << std::setw(20) << typed << std::right << std::fixed
                     << std::setprecision(3) << std::setw(8) << ms << " ms ";
                 // Limits only what is printed; the query has already produced the full list.
                 for (std::size_t i = 0; i < candidates.size() && i < visible; ++i)
                   out << ' ' << Utf16ToUtf8(candidates[i]);
                 out << '\n';
               });
  }
}

int RunPinyinTest(const std::string& path, LanguageEngine& engine, const LetterLayout& layout,
                  std::ostream& out, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "skarlund-probe: cannot read " << path << '\n';
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  engine.SetOptions(kWholeSentenceOption);
  ConversionScore score;
  for (const PinyinTestLine& line : ParsePinyinTestSet(text)) {
    // The test needs no output per key, so the callback accepts anything and does nothing.
    const TypedPinyin typed = TypePinyin(line.pinyin, engine, layout, [](auto&&...) {});
    for (const double ms : typed.msPerKey) score.AddKey(ms);
    // No candidates count as an empty conversion, which is scored like any other instead of being
    // skipped.
    const std::u16string got = typed.candidates.empty() ? u"" : typed.candidates.front();
    if (!score.AddSentence(got, line.hanzi))
      out << "  " << line.pinyin << "  " << Utf16ToUtf8(line.hanzi) << "  got " << Utf16ToUtf8(got) << '\n';
  }
  out << "sentences right    " << score.sentencesRight << " of " << score.sentences << '\n'
      << "character accuracy " << std::fixed << std::setprecision(3) << score.CharacterAccuracy() << '\n'
      << "ms per key         " << std::setprecision(4) << score.MeanMsPerKey() << " mean, " << score.worstMs
      << " worst\n";
  // Wrong conversions don't change the exit code; they show only in the report.
  return 0;
}
