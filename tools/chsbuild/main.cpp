// chsbuild: makes chs.img from public reading tables, checks one against its tables (the
// verifier reads it back through the engine), or prints its words.
//   chsbuild build  --words table [--words table...] [--strokes table] [--glyphs simplified|traditional]
//   --out chs.img chsbuild verify --words table [...] [--strokes table] [--glyphs ...] --image chs.img
//   chsbuild dump   chs.img
//   chsbuild codes  --wubi table | --strokes table [--stroke-words N] --counts table [--counts table...]
//                   --out SOURCE
//       a Western dictionary source (tools/dictbuild/FORMAT.md) of UTF-8 words keyed by their wubi
//       codes or their strokes, ranked by the counts; dictbuild builds and verifies its image
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"
#include "tools/chsbuild/chs_verifier.h"
#include "tools/chsbuild/code_dictionary.h"
#include "tools/dictbuild/input_files.h"
#include "tools/dictbuild/source_text.h"

namespace {

struct Options {
  std::vector<std::string> words;
  std::string strokes;
  StrokeVariant glyphs = StrokeVariant::kLast;
  std::string image;
};

int Usage() {
  std::cerr
      << "usage: chsbuild build|verify --words table [--strokes table] [--glyphs simplified|traditional] "
         "--out|--image chs.img\n       chsbuild dump chs.img\n"
         "       chsbuild codes --wubi table | --strokes table [--stroke-words N] --counts table... --out "
         "SOURCE\n";
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--words") {
      options.words.push_back(value);
    } else if (name == "--strokes") {
      options.strokes = value;
    } else if (name == "--glyphs" && (value == "simplified" || value == "traditional")) {
      options.glyphs = value == "simplified" ? StrokeVariant::kLast : StrokeVariant::kFirst;
    } else if (name == "--out" || name == "--image") {
      options.image = value;
    } else {
      return false;
    }
  }
  return (argc % 2 == 0) && !options.words.empty() && !options.image.empty();
}

ChsModel ReadModel(const Options& options) {
  std::vector<ChineseSourceWord> words;
  for (const std::string& path : options.words) {
    std::vector<ChineseSourceWord> table = ParseReadingTable(ReadInputFile(path));
    std::cout << path << ": " << table.size() << " words read\n";
    words.insert(words.end(), std::make_move_iterator(table.begin()), std::make_move_iterator(table.end()));
  }
  std::map<char16_t, std::string> strokes;
  if (!options.strokes.empty()) {
    strokes = ParseStrokeTable(ReadInputFile(options.strokes), options.glyphs);
    std::cout << options.strokes << ": " << strokes.size() << " stroke orders read\n";
  }
  ChsModel model = BuildChsModel(words, strokes);
  const ChsModel::Counts& counts = model.counts;
  std::cout << "kept " << model.words.size() << " words over " << model.syllables.size() - 1
            << " syllables; left out " << counts.outsideTable
            << " with characters outside U+4E00..U+9F97 or over 15 long, " << counts.badReading
            << " whose pinyin doesn't fit, " << counts.unreadable
            << " read beyond their characters' three readings, " << counts.overNodeLimits
            << " beyond a node's limits; merged " << counts.duplicates << " repeats\n";
  return model;
}

bool Report(const std::vector<std::string>& errors, const std::string& image) {
  for (const std::string& error : errors) std::cerr << image << ": " << error << '\n';
  return errors.empty();
}

int Build(const Options& options) {
  const ChsModel model = ReadModel(options);
  const std::vector<std::uint8_t> image = WriteChsImage(model);
  WriteOutputFile(options.image, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  std::cout << "wrote " << options.image << ": " << image.size() << " bytes\n";
  return 0;
}

int Verify(const Options& options) {
  const ChsModel model = ReadModel(options);
  const std::string bytes = ReadInputFile(options.image);
  std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  if (!Report(VerifyChsImage(image, model), options.image)) return 1;
  std::cout << options.image << ": holds the " << model.words.size() << " words of its source\n";
  return 0;
}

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
  const CodeDictionary dictionary = MakeCodeDictionary(coded, counts);
  WriteOutputFile(out, WriteSourceText(dictionary.words));
  std::cout << "chsbuild: " << coded.size() << " coded words, " << counts.size() << " counted; wrote "
            << dictionary.words.size() << " codes to " << out << ", left out " << dictionary.wordsLeftOut
            << " words beyond a code's forms or the characters the font draws\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "codes") return Codes(argc, argv);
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
