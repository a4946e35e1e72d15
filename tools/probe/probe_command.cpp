/*
 * Parses the command line, opens a session and runs one command on it. ParseOptions rejects what
 * it can judge from the arguments alone; RunProbeCommand then opens either the shipped device or a
 * learning copy, and finds the engine and layout that every command except quality works on. The
 * device root is set during parsing, so it is in place before a session opens. The exit code is 2
 * for wrong usage, 1 when something can't be opened, found or read, and 0 otherwise.
 */
#include "tools/probe/probe_command.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"
#include "tools/probe/chinese_conversion.h"
#include "tools/probe/keystroke_savings.h"
#include "tools/probe/learning_device.h"
#include "tools/probe/quality_table.h"
#include "tools/probe/surface_session.h"
#include "tools/probe/word_typing.h"

namespace {

constexpr char kUsage[] =
    "usage: skarlund-probe [--root DIR] [--surface FOLDER] [--layout qwerty|vexa|phone] [--mixed]\n"
    "                      [--no-correction] [--visible N] [--learn] (type WORD... | savings TEXT-FILE |\n"
    "                      convert PINYIN... | pinyin-test FILE)\n"
    "       skarlund-probe [--root DIR] quality [MANIFEST]\n";
// How many words of each language's text the quality table types.
constexpr std::size_t kQualityWords = 2000;
// How many candidates a word may be chosen from when no number is given.
constexpr std::size_t kDefaultVisible = 5;
// Characters the typed letters take before the query's time.
constexpr std::size_t kTypedColumn = 14;

struct Options {
  std::string surface = "english";
  std::string layout = "qwerty";
  std::size_t visible = kDefaultVisible;
  bool mixedLanguage = false;
  // The device's default: a Full QWERTY key also stands for the letters around it.
  bool mistypingCorrection = true;
  // The savings measured with the engine learning the text, in a copy of the surface.
  bool learn = false;
  std::string command;
  std::vector<std::string> operands;
};

// Flags must come before the command. The first argument that doesn't start with "--" is the
// command and everything after it is an operand, so in "type hello --mixed" the last argument is
// typed as a word. An unknown flag, a missing value or a wrong number of operands gives nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::size_t i = 0;
  // Moves i onto the value, and the loop's own step then passes it: for "--visible 3 type", i goes
  // from 0 to 1 here and to 2 in the loop.
  const auto value = [&]() -> std::optional<std::string> {
    if (i + 1 >= arguments.size()) return std::nullopt;
    return arguments[++i];
  };
  for (; i < arguments.size() && arguments[i].starts_with("--"); ++i) {
    const std::string& name = arguments[i];
    // The same comparison picks the field and its new value: --mixed sets mixedLanguage to true,
    // --no-correction sets mistypingCorrection to false.
    if (name == "--mixed" || name == "--no-correction") {
      (name == "--mixed" ? options.mixedLanguage : options.mistypingCorrection) = name == "--mixed";
      continue;
    }
    if (name == "--learn") {
      options.learn = true;
      continue;
    }
    // Any flag that gets this far takes a value, so a new flag without one has to be handled
    // above.
    const std::optional<std::string> given = value();
    if (!given) return std::nullopt;
    if (name == "--root") {
      SetDeviceRoot(*given);
    } else if (name == "--surface") {
      options.surface = *given;
    } else if (name == "--layout") {
      // Not checked here: LayoutNamed judges the name once there is an engine to build the tables
      // for.
      options.layout = *given;
    } else if (name == "--visible" && !given->empty() &&
               given->find_first_not_of("0123456789") == std::string::npos) {
      // The digits test keeps out a minus sign, which stoul would accept and wrap to a huge
      // number. Zero passes and means no candidate is seen, so savings then reports none.
      options.visible = std::stoul(*given);
    } else {
      return std::nullopt;
    }
  }
  if (i >= arguments.size()) return std::nullopt;
  options.command = arguments[i];
  options.operands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i + 1), arguments.end());
  // The manifest is optional, so quality returns before the check below that demands an operand.
  if (options.command == "quality")
    return options.operands.size() <= 1 ? std::optional(options) : std::nullopt;
  const bool oneFile = options.command == "savings" || options.command == "pinyin-test";
  if ((!oneFile && options.command != "type" && options.command != "convert") || options.operands.empty())
    return std::nullopt;
  if (oneFile && options.operands.size() != 1) return std::nullopt;
  // The copy that learns holds the one surface measured.
  if (options.learn && (options.command != "savings" || options.mixedLanguage)) return std::nullopt;
  return options;
}

std::string Line(const std::vector<std::u16string>& words) {
  std::string line;
  for (const std::u16string& word : words) line += (line.empty() ? "" : " ") + Utf16ToUtf8(word);
  return line;
}

// Each word key by key: the letters typed so far, the query's time and the candidates; then the
// predictions once the word is committed.
void TypeWords(const std::vector<std::string>& words, LanguageEngine& engine, const LetterLayout& layout,
               bool mixedLanguage, std::ostream& out) {
  // Kept across the words, so each word after the first is queried with those before it as
  // context.
  CommittedWords recent;
  for (const std::string& word : words) {
    const std::u16string text = Utf8ToUtf16(word);
    std::u16string typed;
    std::vector<KeyInput> keys;
    for (const char16_t c : text) {
      const std::optional<KeyInput> key = KeyFor(layout, engine, c);
      // A character the layout has no key for is left out of the keys and of the letters shown,
      // but the word committed below is still the whole text.
      if (!key) continue;
      typed += c;
      keys.push_back(*key);
      // Each key sends the whole key list again, and the clock stops before anything is printed,
      // so the time is that of the query alone.
      const auto start = std::chrono::steady_clock::now();
      const std::vector<std::u16string> candidates =
          CandidatesFor(engine, layout, keys, recent, mixedLanguage);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      // Counted in UTF-16 units before the conversion, so Cyrillic letters, two bytes each in
      // UTF-8, still line up. "frien" gets 9 spaces; 14 letters or more get a single one.
      const std::string padding(typed.size() < kTypedColumn ? kTypedColumn - typed.size() : 1, ' ');
      out << "  " << Utf16ToUtf8(typed) << padding << std::fixed << std::setprecision(3) << std::setw(8)
          << took.count() << " ms  " << Line(candidates) << '\n';
    }
    recent.Add(CommittedCandidate(engine, text));
    out << "  after \"" << word << "\": " << Line(PredictionsAfter(engine, recent)) << '\n';
  }
}

int ReportSavings(const std::string& path, LanguageEngine& engine, const LetterLayout& layout,
                  const Options& options, std::ostream& out, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "skarlund-probe: cannot read " << path << '\n';
    return 1;
  }
  // The empty braces make the end-of-stream iterator, so the whole file is read at once.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const KeystrokeSavings savings =
      MeasureSavings(Utf8ToUtf16(text), engine, layout, options.visible, options.mixedLanguage,
                     options.learn ? Learning::kAsTheKeyboard : Learning::kNone);
  out << "words                   " << savings.words << '\n'
      << "presses without words   " << savings.pressesWithout << '\n'
      << "presses with " << std::setw(2) << options.visible << " shown   " << savings.pressesWith << '\n'
      << "saved                   " << savings.Saved() << " (" << std::fixed << std::setprecision(1)
      << savings.SavedPercent() << "%)\n"
      << "predicted before a key  " << savings.predictedBeforeTyping << '\n'
      << "chosen before the end   " << savings.chosenEarly << '\n';
  return 0;
}

}  // namespace

int RunProbeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const std::optional<Options> options = ParseOptions(arguments);
  if (!options) {
    err << kUsage;
    return 2;
  }
  std::string error;
  // A measurement that learns writes the surface's files: it runs on a copy of them.
  std::unique_ptr<LearningDevice> learningDevice;
  // At most one of the two is filled. Both live to the end of the function, which keeps the plain
  // pointer below valid while a command runs.
  std::unique_ptr<SurfaceSession> ownSession;
  if (options->learn) {
    learningDevice = LearningDevice::Open(options->surface, &error);
  } else {
    ownSession = SurfaceSession::Open(&error);
  }
  // When the learning copy fails to open, ownSession is empty as well, so the pointer is null and
  // the reason in error is printed.
  SurfaceSession* session = learningDevice ? &learningDevice->Session() : ownSession.get();
  if (!session) {
    err << "skarlund-probe: " << error << '\n';
    return 1;
  }
  // Handled before the surface and layout are looked up, as the table takes its languages from the
  // manifest.
  if (options->command == "quality") {
    const std::vector<QualitySource> sources =
        ReadQualityManifest(options->operands.empty() ? std::filesystem::path(SKARLUND_QUALITY_MANIFEST)
                                                      : std::filesystem::path(options->operands[0]));
    if (sources.empty()) {
      err << "skarlund-probe: no languages to measure in the manifest\n";
      return 1;
    }
    PrintQualityTable(sources, *session, kQualityWords, out);
    return 0;
  }
  SurfaceProvider* provider = session->Find(Utf8ToUtf16(options->surface));
  // A surface that isn't found and one without an engine end in the same message.
  LanguageEngine* engine = provider != nullptr ? provider->GetEngine() : nullptr;
  if (engine == nullptr) {
    err << "skarlund-probe: no surface \"" << options->surface << "\" with an engine in " << DeviceRoot()
        << '\n';
    return 1;
  }
  const std::optional<LetterLayout> layout =
      LayoutNamed(options->layout, *provider, *engine, options->mistypingCorrection);
  // The first point where a wrong --layout name shows, hence usage and exit code 2 after the
  // session is already open.
  if (!layout) {
    err << kUsage;
    return 2;
  }
  out << Utf16ToUtf8(provider->GetName()) << ", " << layout->name << '\n';
  if (options->command == "savings")
    return ReportSavings(options->operands[0], *engine, *layout, *options, out, err);
  if (options->command == "pinyin-test")
    return RunPinyinTest(options->operands[0], *engine, *layout, out, err);
  if (options->command == "convert") {
    ConvertPinyin(options->operands, *engine, *layout, options->visible, out);
    return 0;
  }
  // Only "type" is left: ParseOptions has turned away any command it doesn't know.
  TypeWords(options->operands, *engine, *layout, options->mixedLanguage, out);
  return 0;
}
