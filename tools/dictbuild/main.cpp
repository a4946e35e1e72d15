// dictbuild: makes, checks and shows Western dictionary images.
//
//   dictbuild prepare --ranked FILE [--counts FILE]
//                     [--spelling FILE [--spelling-latin1|--spelling-hunspell] [--spelling-limit N]]
//                     [--forms FILE [--forms-limit N]]
//                     [--surface surface.data] [--variants FILE] [--corpus FILE] [--extra-corpus FILE]...
//                     [--ngrams FILE]
//                     [--one-letter a,I] [--elided l',dell'] [--offensive FILE]
//                     [--corpus-held-out FILE] --out SOURCE
//       a language's word lists -> a readable dictionary source (FORMAT.md); the surface's
//       character map is the dictionary coding (Latin-1 without one)
//   dictbuild build SOURCE IMAGE    the source -> "<folder>.img", verified by re-reading it
//   dictbuild verify SOURCE IMAGE   re-reads an image against its source
//   dictbuild dump IMAGE            an image -> source text on standard output

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictbuild/image_builder.h"
#include "tools/dictbuild/image_verifier.h"
#include "tools/dictbuild/input_files.h"
#include "tools/dictbuild/language_dictionary.h"
#include "tools/dictbuild/source_text.h"

namespace {

// Thrown for a bad command line. It derives from std::runtime_error, yet main catches it
// separately to add the usage text and to end with status 2 instead of 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// main prints this after the message of a UsageError. An option added to Prepare has to be added
// here as well, since nothing ties the two lists together.
constexpr char kUsage[] =
    "usage: dictbuild prepare --ranked FILE [--counts FILE]\n"
    "           [--spelling FILE [--spelling-latin1|--spelling-hunspell] [--spelling-limit N]]\n"
    "           [--forms FILE [--forms-limit N]]\n"
    "           [--surface surface.data] [--variants FILE] [--corpus FILE] [--extra-corpus FILE]...\n"
    "           [--ngrams FILE]\n"
    "           [--one-letter a,I] [--elided l',dell'] [--offensive FILE]\n"
    "           [--corpus-held-out FILE] --out SOURCE\n"
    "       dictbuild build SOURCE IMAGE\n"
    "       dictbuild verify SOURCE IMAGE\n"
    "       dictbuild dump IMAGE\n";

// Cuts the list at its commas, dropping empty items and duplicates. For "a,I" the first comma is
// at 1, so "a" is stored and start becomes 2; no further comma is found, so the end (3) serves as
// one, "I" is stored, and start becomes 4, past the size, which ends the loop.
std::set<std::string> SplitCommas(std::string_view list) {
  std::set<std::string> items;
  std::size_t start = 0;
  while (start <= list.size()) {
    // Clamping the npos of a failed search to the size lets the last item go through the same code
    // as the others, and keeps comma + 1 from wrapping round to 0, which would loop forever.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) items.emplace(list.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

// Accepts a plain decimal number and nothing around it: "12k", "-1", an empty text and a value too
// large for size_t all throw, while "0" passes.
std::size_t WordCount(const std::string& text) {
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size()) throw UsageError("not a word count: " + text);
  return count;
}

// The tenth of a corpus, from its end, kept out of the dictionary for measuring it.
constexpr double kHeldOutShare = 0.1;

// Rounds to the nearest kilobyte, halves upward: 1535 bytes give 2047 / 1024 = 1 KB and 1536 bytes
// give 2048 / 1024 = 2 KB.
std::string Kilobytes(std::size_t bytes) { return std::to_string((bytes + 512) / 1024) + " KB"; }

// Reads all the options before any work starts, so a mistake in them leaves no output behind. A
// repeated option replaces its earlier value, except --extra-corpus, which collects each one
// given.
int Prepare(std::span<char*> args) {
  LanguageInputs inputs;
  std::optional<std::filesystem::path> out;
  std::optional<std::filesystem::path> heldOut;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // These two options take no value, so they are handled before the code that consumes one. Each
    // sets both the encoding and the format, so when both are given the later one wins outright
    // and no mixture of the two remains.
    if (option == "--spelling-latin1" || option == "--spelling-hunspell") {
      inputs.spellingEncoding = option == "--spelling-latin1" ? TextEncoding::kLatin1 : TextEncoding::kUtf8;
      inputs.spellingIsHunspell = option == "--spelling-hunspell";
      continue;
    }
    // From here on an option is a pair of arguments. The check has to come before ++i, which would
    // otherwise step past the end of args; the value is taken as it stands, even if it begins with
    // dashes.
    if (i + 1 >= args.size()) throw UsageError(std::string(option) + " needs a value");
    const std::string value = args[++i];
    if (option == "--ranked")
      inputs.ranked = value;
    else if (option == "--counts")
      inputs.counts = value;
    else if (option == "--spelling")
      inputs.spelling = value;
    else if (option == "--spelling-limit")
      inputs.spellingLimit = WordCount(value);
    else if (option == "--forms")
      inputs.forms = value;
    else if (option == "--forms-limit")
      inputs.formsLimit = WordCount(value);
    else if (option == "--surface")
      inputs.surface = value;
    else if (option == "--variants")
      inputs.variantRules = value;
    else if (option == "--corpus")
      inputs.corpus = value;
    else if (option == "--one-letter")
      inputs.oneLetterWords = SplitCommas(value);
    else if (option == "--elided")
      inputs.elidedWords = SplitCommas(value);
    else if (option == "--offensive")
      inputs.offensive = value;
    else if (option == "--extra-corpus")
      inputs.extraCorpora.push_back(value);
    else if (option == "--ngrams")
      inputs.ngrams = value;
    else if (option == "--corpus-held-out")
      heldOut = value;
    else if (option == "--out")
      out = value;
    else
      throw UsageError("unknown option " + std::string(option));
  }
  // Checked after the loop because options may come in any order. An empty --ranked value counts
  // as none given.
  if (inputs.ranked.empty() || !out) throw UsageError("prepare needs --ranked and --out");
  // A share is held out only when there is a file to receive it; otherwise that part of the corpus
  // would be lost to the dictionary with nothing gained.
  if (heldOut) inputs.corpusHeldOut = kHeldOutShare;
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  // Both files are written only after the whole dictionary has been made, so an exception thrown
  // while making it leaves existing files as they were.
  WriteOutputFile(*out, WriteSourceText(dictionary.words));
  if (heldOut) WriteOutputFile(*heldOut, dictionary.heldOutText);
  std::cout << "dictbuild: read " << dictionary.rankedRead << " ranked words, " << dictionary.countsRead
            << " counts, " << dictionary.spellingsRead << " spellings, " << dictionary.corpusWordsRead
            << " corpus words, " << dictionary.ngramsRead << " counted pairs and triples; wrote "
            << dictionary.words.size() << " words (" << dictionary.wordsWithForms << " with forms, "
            << dictionary.wordsWithVariants << " with variants) and " << dictionary.nextWordLinks
            << " next-word links to " << out->string() << "\n"
            << "dictbuild: dropped " << dictionary.unspelledDropped
            << " words no spelling list knows; joined " << dictionary.contractionsJoined
            << " split contractions; added " << dictionary.elisionsAdded << " elisions; counted "
            << dictionary.corpusCounted << " words by the corpus alone; " << dictionary.apostropheKeys
            << " contractions keyed with their apostrophe; " << dictionary.offensiveLowered
            << " offensive words at the lowest level\n";
  return 0;
}

// The path is passed on as the source's name, which ReadSourceText puts before the line number in
// its error messages.
std::vector<SourceWord> ReadSource(const std::filesystem::path& path) {
  return ReadSourceText(ReadInputFile(path), path.string());
}

// Turns a list of problems into an exit status: 0 for an empty list, otherwise 1. Each problem
// gets a line on standard error, which keeps standard output free for a command's own text.
int Report(const std::vector<std::string>& problems, const std::filesystem::path& image) {
  for (const std::string& problem : problems) std::cerr << image.string() << ": " << problem << "\n";
  return problems.empty() ? 0 : 1;
}

// Shared by Build, which passes bytes it has just made, and VerifyCommand, which passes bytes read
// from a file. The vector is taken by value, so Build still holds its own copy to write
// afterwards.
int Verify(const std::vector<SourceWord>& words, std::vector<std::uint8_t> bytes,
           const std::filesystem::path& image) {
  return Report(VerifyImage(ImageView(bytes.data(), bytes.size()), words), image);
}

// Makes the image in memory, checks it there against the same words, and only then writes it. When
// the check finds problems the function returns 1 before the write, so an earlier image at that
// path stays untouched.
int Build(std::span<char*> args) {
  if (args.size() != 2) throw UsageError("build needs SOURCE and IMAGE");
  const std::vector<SourceWord> words = ReadSource(args[0]);
  const std::vector<std::uint8_t> bytes = BuildImage(words);
  if (Verify(words, bytes, args[1]) != 0) return 1;
  // The size is given explicitly because an image is binary: without it the view would end at the
  // first zero byte.
  WriteOutputFile(args[1], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::size_t links = 0;
  for (const SourceWord& word : words) links += word.continuations.size();
  std::cout << "dictbuild: " << args[1] << ": " << words.size() << " words, " << links << " next-word links, "
            << Kilobytes(bytes.size()) << ", verified\n";
  return 0;
}

// Copies the file's chars into unsigned bytes. The conversion works modulo 256, so a char of -1
// becomes 255 even where char is signed.
std::vector<std::uint8_t> ReadImage(const std::filesystem::path& path) {
  const std::string bytes = ReadInputFile(path);
  return {bytes.begin(), bytes.end()};
}

// Checks an existing image against its source and writes no file. The totals printed on success
// are counted from the source words, which the check has just matched with the image.
int VerifyCommand(std::span<char*> args) {
  if (args.size() != 2) throw UsageError("verify needs SOURCE and IMAGE");
  const std::vector<SourceWord> words = ReadSource(args[0]);
  const int result = Verify(words, ReadImage(args[1]), args[1]);
  if (result != 0) return result;
  std::size_t apostropheKeys = 0;
  std::size_t lowest = 0;
  std::size_t links = 0;
  for (const SourceWord& word : words) {
    // Counts keys, not apostrophes: a key with two of them still adds one.
    apostropheKeys += word.key.find('\'') != std::string::npos ? 1 : 0;
    lowest += word.level == 0 ? 1 : 0;
    links += word.continuations.size();
  }
  std::cout << "dictbuild: " << args[1] << " holds exactly " << args[0] << ": " << words.size() << " words, "
            << apostropheKeys << " keyed with an apostrophe, " << lowest
            << " at the lowest level (uncounted and offensive), " << links << " next-word links\n";
  return 0;
}

// Prints the words before checking the structure, so an image with structural problems still shows
// what could be read from it. The problems go to standard error and set the status, leaving
// standard output as pure source text.
int Dump(std::span<char*> args) {
  if (args.size() != 1) throw UsageError("dump needs IMAGE");
  std::vector<std::uint8_t> bytes = ReadImage(args[0]);
  // ImageView receives just a pointer and a size, so bytes has to stay alive and unchanged for as
  // long as image is in use.
  const ImageView image(bytes.data(), bytes.size());
  std::cout << WriteSourceText(ReadImageWords(image));
  return Report(CheckImageStructure(image), args[0]);
}

}  // namespace

// Picks the command and turns its outcome into the exit status: 0 for success, 1 for problems
// found or a failure while working, 2 for a wrong command line.
int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  try {
    // Has to come first: args[0] is the program's name, and both args[1] and subspan(2) need at
    // least two elements. With exactly two, rest is empty and the command itself reports what it
    // lacks.
    if (args.size() < 2) throw UsageError("no command");
    const std::string_view command = args[1];
    const std::span<char*> rest = args.subspan(2);
    if (command == "prepare") return Prepare(rest);
    if (command == "build") return Build(rest);
    if (command == "verify") return VerifyCommand(rest);
    if (command == "dump") return Dump(rest);
    throw UsageError("unknown command " + std::string(command));
  } catch (const UsageError& error) {
    // This handler must stay ahead of the one for std::exception, which would also match a
    // UsageError and so hide the usage text and status 2.
    std::cerr << "dictbuild: " << error.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "dictbuild: " << error.what() << "\n";
    return 1;
  }
}
