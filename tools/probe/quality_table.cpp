#include "tools/probe/quality_table.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/api/word_limits.h"
#include "platform/text/utf16.h"
#include "tools/probe/keystroke_savings.h"
#include "tools/probe/learning_device.h"
#include "tools/probe/letter_tables.h"
#include "tools/probe/surface_session.h"
#include "tools/probe/word_typing.h"
#include "tools/text_lines/text_lines.h"

namespace {

// The heading in PrintQualityTable spells these counts out by hand, so a change here needs the
// same change there.
constexpr std::size_t kShownCounts[] = {1, 3, 6};
// Has to be one of kShownCounts: the next-top3 column is taken from the run with this count, and
// without such a run it would come from a default KeystrokeSavings.
constexpr std::size_t kPredictionsLooked = 3;
constexpr std::size_t kShortQueryKeys = 2;

// A Latin-1 byte is its own code point. The step through unsigned char keeps 0xE9 at U+00E9; where
// char is signed, a direct cast would give U+FFE9.
std::u16string Latin1ToUtf16(std::string_view text) {
  std::u16string wide;
  for (const char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

// The first `maxWords` words of the text, as far as spaces part them.
std::u16string FirstWords(std::u16string text, std::size_t maxWords) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two spaces in a row count twice. With "a b c" and two words wanted, the count reaches 2 at
    // index 3 and "a b" is returned.
    if (text[i] == u' ' && ++words == maxWords) return text.substr(0, i);
  }
  return text;
}

// The engine lowers in place in a zero-terminated buffer, so the word is copied into a zero-filled
// one, cut to kMaxWordUnits. The buffer has to be longer than that limit for a terminator to
// remain.
std::u16string Lowered(LanguageEngine& engine, std::u16string_view word) {
  std::array<char16_t, kWordBufferUnits> buffer{};
  word.substr(0, kMaxWordUnits).copy(buffer.data(), kMaxWordUnits);
  engine.LowerString(buffer.data());
  return buffer.data();
}

// A code of capitals ("CO", "PM"): no word to offer a user typing small letters.
bool IsAllCapitals(LanguageEngine& engine, std::u16string_view word) {
  return word.size() > 1 && std::ranges::all_of(word, [&](char16_t c) { return engine.IsCapital(c); });
}

// Index 0 counts the queries of one key, index 1 those of two. A query in noWord is also in asked,
// so their quotient is a share.
struct ShortQueries {
  std::size_t asked[kShortQueryKeys] = {};
  std::size_t noWord[kShortQueryKeys] = {};
};

// Each distinct beginning of one and of two keys of the text's words, typed small without a
// context: is the first candidate a word of the list?
ShortQueries MeasureShortQueries(const std::vector<std::u16string>& words,
                                 const std::set<std::u16string>& known, LanguageEngine& engine,
                                 const LetterLayout& layout) {
  // The word lists leave out elisions ("c'est", "l'anno"): one counts when its word does.
  const auto listed = [&](std::u16string_view word) {
    return known.contains(std::u16string(word)) || known.contains(Lowered(engine, word));
  };
  const auto isKnown = [&](const std::u16string& word) {
    const std::size_t apostrophe = word.find(u'\'');
    return listed(word) || (apostrophe != std::u16string::npos && apostrophe + 1 < word.size() &&
                            listed(std::u16string_view(word).substr(apostrophe + 1)));
  };
  ShortQueries queries;
  std::set<std::u16string> asked;
  CommittedWords none;
  for (const std::u16string& word : words) {
    const std::u16string small = Lowered(engine, word);
    for (std::size_t keys = 1; keys <= kShortQueryKeys && keys <= small.size(); ++keys) {
      if (!asked.insert(small.substr(0, keys)).second) continue;
      const std::vector<KeyInput> typed = KeysFor(layout, engine, small.substr(0, keys));
      const std::vector<std::u16string> candidates = CandidatesFor(engine, layout, typed, none, false);
      ++queries.asked[keys - 1];
      if (candidates.empty()) continue;
      const std::u16string& first = candidates.front();
      // The letters as typed are the user's own, no word offered in their place.
      if (first == small.substr(0, keys)) continue;
      // The only words of one letter are those the build gives each language; the word lists
      // leave them out.
      if (IsAllCapitals(engine, first) || (first.size() > 1 && !isKnown(first))) ++queries.noWord[keys - 1];
    }
  }
  return queries;
}

// "typed TAB meant" lines, comments and blank lines aside; a slip without a meant word is meant
// as typed.
std::vector<std::pair<std::u16string, std::u16string>> ReadSlips(const std::string& text) {
  std::vector<std::pair<std::u16string, std::u16string>> slips;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    const std::u16string typed = Utf8ToUtf16(line.substr(0, tab));
    slips.emplace_back(typed, tab == std::string::npos ? typed : Utf8ToUtf16(line.substr(tab + 1)));
  }
  return slips;
}

void PrintSlips(const std::vector<QualitySource>& sources, SurfaceSession& session, std::ostream& out) {
  out << "Slips and words of a user's own, typed small: the word SPACE commits\n"
      << std::left << std::setw(10) << "language" << std::right << std::setw(7) << "slips" << std::setw(10)
      << "as meant" << std::setw(10) << "as typed" << std::setw(10) << "together" << '\n';
  for (const QualitySource& source : sources) {
    if (source.slips.empty()) continue;
    SurfaceProvider* provider = session.Find(Utf8ToUtf16(source.folder));
    LanguageEngine* engine = provider != nullptr ? provider->GetEngine() : nullptr;
    const std::optional<std::string> text = ReadTextFile(source.slips.string());
    if (engine == nullptr || !text) {
      out << std::left << std::setw(10) << source.folder << " not measured: surface or slips missing\n";
      continue;
    }
    const SlipsResult result =
        MeasureSlips(ReadSlips(*text), *engine, FullQwertyLayout(*provider, *engine, true));
    out << std::left << std::setw(10) << source.folder << std::right << std::setw(7) << result.slips
        << std::fixed << std::setprecision(1) << std::setw(9)
        << KeystrokeSavings::Percent(result.asMeant, result.slips) << '%' << std::setw(9)
        << KeystrokeSavings::Percent(result.asTyped, result.slips) << '%' << std::setw(9)
        << KeystrokeSavings::Percent(result.asMeant + result.asTyped, result.slips) << "%\n";
  }
}

// Saved@3 and next-top3 when the engine learns the sample as it is typed, from the shipped data.
void PrintLearningSavings(const std::string& folder, std::u16string_view sample, std::ostream& out) {
  std::string error;
  const std::unique_ptr<LearningDevice> device = LearningDevice::Open(folder, &error);
  SurfaceProvider* provider = device ? device->Session().Find(Utf8ToUtf16(folder)) : nullptr;
  LanguageEngine* engine = provider != nullptr ? provider->GetEngine() : nullptr;
  if (engine == nullptr) {
    out << "  learning not measured: " << (error.empty() ? "no engine" : error);
    return;
  }
  const LetterLayout layout = FullQwertyLayout(*provider, *engine, true);
  const KeystrokeSavings learning =
      MeasureSavings(sample, *engine, layout, kPredictionsLooked, false, Learning::kAsTheKeyboard);
  out << std::setw(9) << learning.SavedPercent() << '%' << std::setw(11) << learning.PredictedPercent()
      << '%';
}

}  // namespace

SlipsResult MeasureSlips(const std::vector<std::pair<std::u16string, std::u16string>>& slips,
                         LanguageEngine& engine, const LetterLayout& layout) {
  SlipsResult result;
  for (const auto& [typed, meant] : slips) {
    CommittedWords none;
    const std::vector<std::u16string> candidates =
        CandidatesFor(engine, layout, KeysFor(layout, engine, typed), none, false);
    const std::u16string committed = candidates.empty() ? typed : candidates.front();
    ++result.slips;
    if (committed == meant) {
      ++result.asMeant;
    } else if (committed == typed) {
      ++result.asTyped;
    }
  }
  return result;
}

std::vector<QualitySource> ReadQualityManifest(const std::filesystem::path& manifest) {
  std::vector<QualitySource> sources;
  const std::optional<std::string> text = ReadTextFile(manifest.string());
  if (!text) return sources;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    QualitySource source;
    std::string text;
    std::string words;
    std::string encoding;
    std::string slips;
    if (!std::getline(fields, source.folder, '\t') || !std::getline(fields, text, '\t') ||
        !std::getline(fields, words, '\t') || !std::getline(fields, encoding, '\t'))
      continue;
    source.text = text;
    source.words = words;
    source.wordsLatin1 = encoding == "latin1";
    if (std::getline(fields, slips) && slips != "-") source.slips = slips;
    sources.push_back(std::move(source));
  }
  return sources;
}

void PrintQualityTable(const std::vector<QualitySource>& sources, SurfaceSession& session,
                       std::size_t maxWords, std::ostream& out) {
  out << "Full QWERTY with mistyping correction; key presses saved with 1, 3 and 6 candidates shown,\n"
         "next word among the first 3 before its first key, first candidate of 1 and 2 keys no word:\n"
         "as shipped (nothing learned); then saved@3 and next-top3 learning, the user's words and\n"
         "levels growing as the text is typed, as the keyboard's commits teach them\n"
      << std::left << std::setw(10) << "language" << std::right << std::setw(7) << "words" << std::setw(8)
      << "saved@1" << std::setw(8) << "saved@3" << std::setw(8) << "saved@6" << std::setw(11) << "next-top3"
      << std::setw(10) << "noword@1" << std::setw(10) << "noword@2" << std::setw(10) << "learn@3"
      << std::setw(12) << "learn-next3" << '\n';
  for (const QualitySource& source : sources) {
    SurfaceProvider* provider = session.Find(Utf8ToUtf16(source.folder));
    LanguageEngine* engine = provider != nullptr ? provider->GetEngine() : nullptr;
    const std::optional<std::string> text = ReadTextFile(source.text.string());
    const std::optional<std::string> list = ReadTextFile(source.words.string());
    if (engine == nullptr || !text || !list) {
      out << std::left << std::setw(10) << source.folder
          << " not measured: surface, text or word list missing\n";
      continue;
    }
    std::set<std::u16string> known;
    std::istringstream lines(*list);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      known.insert(source.wordsLatin1 ? Latin1ToUtf16(line) : Utf8ToUtf16(line));
    }
    const LetterLayout layout = FullQwertyLayout(*provider, *engine, true);
    const std::u16string sample = FirstWords(Utf8ToUtf16(*text), maxWords);
    out << std::left << std::setw(10) << source.folder << std::right << std::fixed << std::setprecision(1);
    KeystrokeSavings three;
    for (const std::size_t shown : kShownCounts) {
      const KeystrokeSavings savings = MeasureSavings(sample, *engine, layout, shown, false);
      if (shown == kShownCounts[0]) out << std::setw(7) << savings.words;
      if (shown == kPredictionsLooked) three = savings;
      out << std::setw(7) << savings.SavedPercent() << '%';
    }
    const ShortQueries queries =
        MeasureShortQueries(TextWords(sample, layout, *engine), known, *engine, layout);
    out << std::setw(10) << three.PredictedPercent() << '%';
    for (std::size_t keys = 0; keys < kShortQueryKeys; ++keys)
      out << std::setw(9) << KeystrokeSavings::Percent(queries.noWord[keys], queries.asked[keys]) << '%';
    PrintLearningSavings(source.folder, sample, out);
    out << '\n';
  }
  PrintSlips(sources, session, out);
}
