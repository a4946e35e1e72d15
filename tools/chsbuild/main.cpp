// chsbuild: makes chs.img from public word lists, checks one against its lists (the verifier
// reads it back through the engine) and reports what a user meets in it, or prints its words.
//   chsbuild build  SOURCES --out chs.img
//   chsbuild verify SOURCES --image chs.img
//   chsbuild dump   chs.img
// SOURCES: --words table (word, pinyin, weight) and --pinyin-words list.json (word: [pinyin,
// frequency]) and --counts list (word, count), each repeatable and blended; [--strokes table]
// [--glyphs simplified|traditional] [--unihan folder of the unpacked Unihan_*.txt].
//   chsbuild codes  --wubi table | --strokes table [--stroke-words N] --counts table [--counts table...]
//                   [--unihan folder]
//                   --out SOURCE
//       a Western dictionary source (tools/dictbuild/FORMAT.md) of UTF-8 words keyed by their wubi
//       codes or their strokes, ranked by the counts, without Traditional forms when Unihan is
//       given; dictbuild builds and verifies its image
//   chsbuild verify-codes --unihan folder SOURCE
//       counts the forms of such a source with Traditional or variant characters; fails on one
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"
#include "tools/chsbuild/chs_report.h"
#include "tools/chsbuild/chs_verifier.h"
#include "tools/chsbuild/code_dictionary.h"
#include "tools/chsbuild/source_blend.h"
#include "tools/chsbuild/word_counts.h"
#include "tools/dictbuild/input_files.h"
#include "tools/dictbuild/source_text.h"

namespace {

// What build and verify are told on the command line; codes and dump read their arguments
// themselves.
struct Options {
  std::vector<std::string> words;
  std::vector<std::string> pinyinWords;
  std::vector<std::string> counts;
  std::string strokes;
  // The stroke variant and the script describe the same choice and are set together by --glyphs;
  // the two defaults both stand for simplified.
  StrokeVariant glyphs = StrokeVariant::kLast;
  ChineseScript script = ChineseScript::kSimplified;
  std::string unihan;
  std::string image;
};

int Usage() {
  std::cerr << "usage: chsbuild build|verify [--words table] [--pinyin-words list.json] [--counts list] "
               "[--strokes table] [--glyphs simplified|traditional] [--unihan folder] --out|--image chs.img\n"
               "       chsbuild dump chs.img\n"
               "       chsbuild codes --wubi table | --strokes table [--stroke-words N] --counts table... "
               "[--unihan folder] --out SOURCE\n"
               "       chsbuild verify-codes --unihan folder SOURCE\n";
  return 2;
}

// Reads name and value pairs from the third argument on. List options add up when repeated, while
// for the single ones the last value wins. Returns false for an unknown name or when something
// required is missing.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--words") {
      options.words.push_back(value);
    } else if (name == "--pinyin-words") {
      options.pinyinWords.push_back(value);
    } else if (name == "--counts") {
      options.counts.push_back(value);
    } else if (name == "--unihan") {
      options.unihan = value;
    } else if (name == "--strokes") {
      // This table gives the stroke orders; the variant picked from it depends on --glyphs,
      // wherever that option stands, because the file is read after all options are parsed.
      options.strokes = value;
    } else if (name == "--glyphs" && (value == "simplified" || value == "traditional")) {
      options.glyphs = value == "simplified" ? StrokeVariant::kLast : StrokeVariant::kFirst;
      options.script = value == "simplified" ? ChineseScript::kSimplified : ChineseScript::kTraditional;
    } else if (name == "--out" || name == "--image") {
      // Both names fill the same field: build writes to that path and verify reads from it.
      options.image = value;
    } else {
      return false;
    }
  }
  // Complete pairs after the program and the command make argc even, so a trailing name without
  // its value is refused here, the loop having stopped before it. Count lists alone aren't enough:
  // at least one list with readings must be given.
  return (argc % 2 == 0) && !(options.words.empty() && options.pinyinWords.empty()) && !options.image.empty();
}

std::optional<ScriptSets> ReadScriptSets(const std::string& unihan, ChineseScript script) {
  if (unihan.empty()) return std::nullopt;
  const std::filesystem::path folder = unihan;
  return ParseUnihanSets(ReadInputFile(folder / "Unihan_Readings.txt"),
                         ReadInputFile(folder / "Unihan_Variants.txt"),
                         ReadInputFile(folder / "Unihan_OtherMappings.txt"), script);
}

std::optional<ScriptSets> ReadScriptSets(const Options& options) {
  return ReadScriptSets(options.unihan, options.script);
}

std::optional<ScriptSets> SimplifiedSets(const std::string& unihan) {
  return ReadScriptSets(unihan, ChineseScript::kSimplified);
}

// The word list with pinyin weighs words by a segmented written corpus, where words of everyday
// speech are rarer than in the other lists: its shares count this much beside theirs (chosen on
// the everyday sentences: with equal weights 造反 is commoner than 早饭, 威信 as common as 微信).
constexpr double kPinyinWordListWeight = 0.4;
// The reading tables' weights follow the essay's counts: with the essay they are one origin, the word
// list with pinyin another.
constexpr unsigned kEssayOrigin = 0;
constexpr unsigned kPinyinWordListOrigin = 1;

template <typename Parse>
void ReadLists(const std::vector<std::string>& paths, Parse parse, double weight, unsigned origin,
               std::vector<SourceList>& lists) {
  for (const std::string& path : paths) {
    lists.push_back({parse(ReadInputFile(path)), weight, origin});
    std::cout << path << ": " << lists.back().words.size() << " words read\n";
  }
}

ChsModel ReadModel(const Options& options, const ScriptSets* script) {
  std::vector<SourceList> lists;
  ReadLists(options.words, ParseReadingTable, 1.0, kEssayOrigin, lists);
  ReadLists(options.pinyinWords, ParsePinyinWordList, kPinyinWordListWeight, kPinyinWordListOrigin, lists);
  ReadLists(options.counts, ParseWordCounts, 1.0, kEssayOrigin, lists);
  BlendReport blend;
  const std::vector<ChineseSourceWord> words = BlendSources(lists, script, blend);
  std::cout << "blended " << words.size() << " readings of words; left out " << blend.weightless
            << " entries of weight 0, " << blend.otherScript << " words of the other script, "
            << blend.rareWords << " with rare characters, " << blend.uncommonWords << " uncommon words, "
            << blend.unreadable << " that no list reads, " << blend.minorReadings << " minor readings\n";
  std::map<char16_t, std::string> strokes;
  if (!options.strokes.empty()) {
    strokes = ParseStrokeTable(ReadInputFile(options.strokes), options.glyphs);
    std::cout << options.strokes << ": " << strokes.size() << " stroke orders read\n";
  }
  ChsModel model = BuildChsModel(words, strokes);
  const ChsModel::Counts& counts = model.counts;
  std::cout << "kept " << model.words.size() << " words over " << model.syllables.size() - 1
            << " syllables; left out " << counts.outsideTable
            << " with characters outside U+4E00..U+9F97 or over 15 long, " << counts.weightless
            << " of weight 0, " << counts.badReading << " whose pinyin doesn't fit, " << counts.unreadable
            << " read beyond their characters' three readings, " << counts.overNodeLimits
            << " beyond a node's limits; merged " << counts.duplicates << " repeats\n";
  return model;
}

// Prints the faults to the error stream, each after the image's path, and returns true when there
// were none.
bool Report(const std::vector<std::string>& errors, const std::string& image) {
  for (const std::string& error : errors) std::cerr << image << ": " << error << '\n';
  return errors.empty();
}

int Build(const Options& options) {
  // The optional owns the sets and the model reader gets a plain pointer into it, so it has to
  // stay alive in this function.
  const std::optional<ScriptSets> script = ReadScriptSets(options);
  const ChsModel model = ReadModel(options, script ? &*script : nullptr);
  const std::vector<std::uint8_t> image = WriteChsImage(model);
  // The view carries its length, so zero bytes in the image are written like any others.
  WriteOutputFile(options.image, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  std::cout << "wrote " << options.image << ": " << image.size() << " bytes\n";
  return 0;
}

int Verify(const Options& options) {
  const std::optional<ScriptSets> script = ReadScriptSets(options);
  const ChsModel model = ReadModel(options, script ? &*script : nullptr);
  const std::string bytes = ReadInputFile(options.image);
  // Copied into a byte vector because the verifier and the report take the image as a mutable
  // vector.
  std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  // The report is made just for an image that passed; otherwise its numbers would describe
  // something other than the source.
  if (!Report(VerifyChsImage(image, model), options.image)) return 1;
  std::cout << options.image << ": holds the " << model.words.size() << " words of its source\n"
            << FormatChsReport(ReportChsImage(image, model, script ? &*script : nullptr));
  return 0;
}

// Needs no source lists, as the words, readings and levels are read from the image itself. The
// text goes to standard output.
int Dump(const std::string& path) {
  const std::string bytes = ReadInputFile(path);
  std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  std::cout << DumpChsImage(image);
  return 0;
}

// The words of two or more characters a stroke dictionary offers unless told otherwise.
constexpr std::size_t kDefaultStrokeWords = 20000;

int Codes(int argc, char** argv) {
  std::string wubi;
  std::string strokes;
  std::size_t strokeWords = kDefaultStrokeWords;
  std::vector<std::string> countTables;
  std::string out;
  std::string unihan;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--wubi") {
      wubi = value;
    } else if (name == "--strokes") {
      strokes = value;
    } else if (name == "--stroke-words") {
      strokeWords = std::stoul(value);
    } else if (name == "--counts") {
      countTables.push_back(value);
    } else if (name == "--out") {
      out = value;
    } else if (name == "--unihan") {
      unihan = value;
    } else {
      return Usage();
    }
  }
  if (argc % 2 != 0 || wubi.empty() == strokes.empty() || countTables.empty() || out.empty()) return Usage();
  std::vector<ChineseSourceWord> readings;
  for (const std::string& path : countTables) {
    std::vector<ChineseSourceWord> table = ParseReadingTable(ReadInputFile(path));
    readings.insert(readings.end(), std::make_move_iterator(table.begin()),
                    std::make_move_iterator(table.end()));
  }
  const std::map<std::u16string, double> counts = WordCounts(readings);
  const std::vector<CodedWord> coded =
      wubi.empty()
          ? StrokeCodes(ParseStrokeTable(ReadInputFile(strokes), StrokeVariant::kLast), counts, strokeWords)
          : WubiCodes(ParseReadingTable(ReadInputFile(wubi)));
  const std::optional<ScriptSets> script = SimplifiedSets(unihan);
  const CodeDictionary dictionary = MakeCodeDictionary(coded, counts, script ? &*script : nullptr);
  WriteOutputFile(out, WriteSourceText(dictionary.words));
  std::cout << "chsbuild: " << coded.size() << " coded words, " << counts.size() << " counted; wrote "
            << dictionary.words.size() << " codes to " << out << ", left out " << dictionary.wordsLeftOut
            << " words beyond a code's forms or the characters the font draws, "
            << dictionary.outsideScriptLeftOut
            << " with characters outside the Simplified sets (Traditional or variant forms)\n";
  return 0;
}

// A code dictionary's source for a Simplified surface: the forms with a character outside the
// Simplified sets (a Traditional or variant form) are counted, and one is a failure.
int VerifyCodes(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[2]) != "--unihan") return Usage();
  const ScriptSets script = *SimplifiedSets(argv[3]);
  const std::vector<SourceWord> words = ReadSourceText(ReadInputFile(argv[4]), argv[4]);
  const std::size_t traditional = OutsideScriptForms(words, script);
  std::cout << argv[4] << ": " << words.size() << " codes, " << traditional
            << " forms with characters outside the Simplified sets\n";
  return traditional == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "codes") return Codes(argc, argv);
    if (command == "verify-codes") return VerifyCodes(argc, argv);
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    if (command == "build") return Build(options);
    if (command == "verify") return Verify(options);
  } catch (const std::exception& error) {
    std::cerr << "chsbuild: " << error.what() << '\n';
    return 1;
  }
  return Usage();
}
