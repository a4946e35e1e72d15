/*
 * Merges word lists, spellings, counts and running text into one vocabulary and turns each of its
 * words into a dictionary entry with level, forms, variants and next words. The order of the steps
 * matters: ranked words come first, spellings and counts settle on them, and the corpus is then
 * read twice, once to correct the vocabulary and once to link the words that remain. Levels, forms
 * and links are taken only after the last change to the vocabulary. Input that cannot be used ends
 * the build with an InputError.
 */
#include "tools/dictbuild/language_dictionary.h"

#include <algorithm>

#include "tools/dictbuild/next_word_links.h"
#include "tools/dictbuild/source_text.h"
#include "tools/dictbuild/variant_rules.h"
#include "tools/dictbuild/vocabulary.h"
#include "tools/dictbuild/word_text.h"

namespace {

DictionaryCoding CodingOf(const std::optional<std::filesystem::path>& surface) {
  if (!surface) return DictionaryCoding::Latin1();
  const std::string bytes = ReadInputFile(*surface);
  const std::optional<SurfaceFile> file =
      ParseSurfaceFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!file) throw InputError(surface->string() + ": not a surface description");
  return DictionaryCoding::OfCharMap(file->description.charMap);
}

// A form written with an apostrophe ("don't" for the key "dont") is also keyed as written, so a
// keyboard whose apostrophe composes within a word reaches it, and the word the user enters is
// known as it stands: same level, same next words.
std::vector<SourceWord> ApostropheKeyed(const SourceWord& word, const DictionaryCoding& coding) {
  std::vector<SourceWord> twins;
  for (const std::string& form : word.forms) {
    if (form.find('\'') == std::string::npos) continue;
    const std::string key = coding.LowerText(form);
    if (std::ranges::any_of(twins, [&](const SourceWord& twin) { return twin.key == key; })) continue;
    SourceWord twin;
    twin.key = key;
    twin.level = word.level;
    if (form != key) twin.forms = {form};
    twin.continuations = word.continuations;
    twins.push_back(std::move(twin));
  }
  return twins;
}

// "count TAB word TAB word [TAB word]": the links of known words, the others left out; a line
// that is no count and words stops the build.
std::size_t AddCountedLinks(const std::filesystem::path& path, const Vocabulary& vocabulary,
                            NextWordLinks& links) {
  const DictionaryCoding& coding = vocabulary.Coding();
  std::size_t taken = 0;
  for (const std::string& line : ReadWordLines(path, TextEncoding::kUtf8)) {
    const std::vector<std::string_view> fields = SplitFields(line);
    int count = 0;
    try {
      count = std::stoi(std::string(fields[0]));
    } catch (const std::exception&) {
      throw InputError(path.string() + ": not a counted link: " + line);
    }
    if (fields.size() > 4) throw InputError(path.string() + ": not a counted link: " + line);
    std::vector<std::string> keys;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const std::optional<std::string> text = coding.TextOfUtf8(fields[i]);
      std::optional<std::string> key = text && !text->empty() ? coding.KeyFormOf(*text) : std::nullopt;
      // Stopping at the first unusable word leaves fewer keys than fields, which the size test
      // below catches. "40 cat the zorb" with zorb unknown yields two keys for four fields and is
      // skipped; without that test it would count as the pair "cat the".
      if (!key || !vocabulary.Contains(*key)) break;
      keys.push_back(std::move(*key));
    }
    // A word the language lacks, or one the table leaves empty, leaves the link out.
    if (keys.size() < 2 || keys.size() + 1 != fields.size() || count <= 0) continue;
    links.AddCounted(keys, count);
    ++taken;
  }
  return taken;
}

}  // namespace

LanguageDictionary MakeLanguageDictionary(const LanguageInputs& inputs) {
  LanguageDictionary dictionary;
  Vocabulary vocabulary({.oneLetterWords = inputs.oneLetterWords,
                         .elidedWords = inputs.elidedWords,
                         .coding = CodingOf(inputs.surface)});
  const DictionaryCoding& coding = vocabulary.Coding();
  const std::vector<std::string> ranked = ReadWordLines(inputs.ranked, TextEncoding::kUtf8);
  dictionary.rankedRead = ranked.size();
  if (vocabulary.AddRanked(ranked) == 0) throw InputError(inputs.ranked.string() + ": holds no usable word");
  // Spellings follow the ranked words because the limit counts new words only. With a limit of 2,
  // a list of PARIS, cat, zebras, dog and ox adds just ox and dog when paris and cat are ranked.
  if (inputs.spelling) {
    dictionary.spellingsRead = vocabulary.AddSpellings(
        inputs.spellingIsHunspell ? ReadHunspellStems(*inputs.spelling)
                                  : ReadWordLines(*inputs.spelling, inputs.spellingEncoding),
        inputs.spellingLimit);
  }
  if (inputs.forms) {
    dictionary.spellingsRead +=
        vocabulary.AddSpellings(ReadWordLines(*inputs.forms, TextEncoding::kUtf8), inputs.formsLimit);
  }
  // Ranked words without a count get one from their rank, so counts are taken even when none are given.
  dictionary.countsRead = vocabulary.AddCounts(inputs.counts ? ReadWordCounts(*inputs.counts)
                                                             : std::vector<std::pair<std::string, double>>{});
  std::string corpus = inputs.corpus ? ReadInputFile(*inputs.corpus) : std::string();
  if (inputs.corpusHeldOut > 0) {
    // The cut moves on to the end of a line so that no line is split. For 1000 bytes and a share
    // of 0.1 the search starts at 900; a newline at 930 leaves 931 bytes in the corpus. Without a
    // later newline nothing is held out.
    const auto from =
        static_cast<std::size_t>(static_cast<double>(corpus.size()) * (1 - inputs.corpusHeldOut));
    if (const std::size_t line = corpus.find('\n', from); line != std::string::npos) {
      dictionary.heldOutText = corpus.substr(line + 1);
      corpus.resize(line + 1);
    }
  }
  // Appended after the cut, so none of it is held out; the newline keeps two texts from running
  // together.
  for (const std::filesystem::path& extra : inputs.extraCorpora) corpus += "\n" + ReadInputFile(extra);
  {
    // How often the corpus writes each spelling decides what the split forms were.
    NextWordLinks written({});
    // This pass accepts no word as known, so it serves only to count spellings. Links have to
    // wait, since the steps below still add and drop words.
    written.AddCorpus(corpus, coding, [](std::string_view) { return std::nullopt; });
    const auto timesWritten = [&](const std::string& spelling) { return written.TimesWritten(spelling); };
    dictionary.elisionsAdded = vocabulary.AddRankedElisions();
    // Needs the counts added above. With "don" counted 300 times and the corpus writing "don't"
    // twice and "don" once, "dont" gets 200 and "don" keeps 100.
    dictionary.contractionsJoined = vocabulary.JoinSplitForms(timesWritten);
    dictionary.corpusCounted = vocabulary.AddCorpusCounts(timesWritten);
  }
  if (inputs.spelling) dictionary.unspelledDropped = vocabulary.DropUnspelled();
  // Checked after the drop: given a spelling list, a mixed word that no list spells is already
  // gone, and only one that a list holds stops the build.
  if (const std::vector<std::string> mixed = vocabulary.MixedScriptWords(); !mixed.empty()) {
    throw InputError("the lists hold " + std::to_string(mixed.size()) + " words of mixed scripts, such as " +
                     Printable(mixed.front()));
  }
  if (inputs.offensive)
    dictionary.offensiveLowered =
        vocabulary.MarkOffensive(ReadWordLines(*inputs.offensive, TextEncoding::kUtf8));

  std::vector<VariantRule> rules;
  if (inputs.variantRules) {
    rules = ReadVariantRules(ReadInputFile(*inputs.variantRules), inputs.variantRules->string());
  }
  NextWordLinks links({});
  if (!corpus.empty()) {
    links.AddCorpus(corpus, coding, [&](std::string_view word) -> std::optional<std::string> {
      std::optional<std::string> key = coding.KeyFormOf(word);
      if (!key || !vocabulary.Contains(*key)) return std::nullopt;
      return key;
    });
    dictionary.corpusWordsRead = links.WordsRead();
  }
  if (inputs.ngrams) dictionary.ngramsRead = AddCountedLinks(*inputs.ngrams, vocabulary, links);

  const auto timesWritten = [&](const std::string& spelling) { return links.TimesWritten(spelling); };
  std::map<std::string, std::vector<std::string>> forms;
  // Every word's forms are gathered before any entry is built, because an entry's variants and
  // next words show the forms of other words.
  for (const auto& [key, entry] : vocabulary.Words()) forms[key] = vocabulary.FormsOf(key, timesWritten);
  const auto isWord = [&](const std::string& key) { return vocabulary.Contains(key); };
  // Throws for a key outside the vocabulary, which is why both sources of links check Contains
  // first. "paris" is shown as "Paris", while a word without forms is shown as its key.
  const auto displayOf = [&](const std::string& key) {
    const std::vector<std::string>& shown = forms.at(key);
    return shown.empty() ? key : shown.front();
  };
  const std::map<std::string, int> levels = vocabulary.Levels();
  for (const auto& [key, entry] : vocabulary.Words()) {
    SourceWord word;
    word.key = key;
    word.level = levels.at(key);
    word.forms = forms.at(key);
    word.variants = VariantsOf(key, rules, coding, isWord, displayOf);
    word.continuations = links.ContinuationsOf(key, displayOf);
    dictionary.wordsWithForms += !word.forms.empty();
    dictionary.wordsWithVariants += !word.variants.empty();
    dictionary.nextWordLinks += word.continuations.size();
    // The twins copy from the word, so they are made before it is moved away, and their links stay
    // out of the totals above.
    for (SourceWord& twin : ApostropheKeyed(word, coding)) {
      ++dictionary.apostropheKeys;
      dictionary.words.push_back(std::move(twin));
    }
    dictionary.words.push_back(std::move(word));
  }
  // Twins are pushed ahead of their word, which can break the key order: "l'" goes in before "l"
  // but sorts after it.
  std::ranges::sort(dictionary.words, {}, &SourceWord::key);
  return dictionary;
}
