/*
 * Turns script text into a list of commands, line by line, and throws at the first line it cannot
 * read. ParseScript cuts off a line and counts it, Tokenize splits it into words, and ParseCommand
 * chooses a branch by the first word and pulls the arguments through a LineReader. The reader is a
 * cursor that only moves forward, so the order of calls on it is the grammar of a command.
 */
#include "host/script.h"

#include <charconv>
#include <optional>

#include "host/surface_choice.h"
#include "platform/text/utf16.h"

namespace {

constexpr std::uint64_t kDefaultTapMilliseconds = 50;
// A wait or a gesture of more than a day is a mistake in the script, not a plan.
constexpr std::uint64_t kMaxMilliseconds = 24ull * 60 * 60 * 1000;
// Screen coordinates beyond this are no screen's.
constexpr long kMaxCoordinate = 16384;

// The quotes are stripped from the text, so `quoted` is what still tells a quoted "->" from the
// arrow and a quoted first word from a command. Arguments ignore it: tap "1" 2 reads like tap 1 2.
struct Token {
  std::string text;
  bool quoted;
};

// As this never returns, callers may use a value right after the check that guards it.
[[noreturn]] void Fail(int line, const std::string& message) {
  throw ScriptError("line " + std::to_string(line) + ": " + message);
}

// Words separated by blanks; a double-quoted word may hold blanks and the escapes \" \\ \n \t.
std::vector<Token> Tokenize(std::string_view text, int line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
      ++i;
    } else if (text[i] == '#') {
      // Reached only between words: "shot#1" stays one word, and a # inside quotes is text.
      break;
    } else if (text[i] == '"') {
      std::string word;
      for (++i;; ++i) {
        if (i >= text.size()) Fail(line, "the quoted text has no closing quote");
        if (text[i] == '"') break;
        if (text[i] != '\\') {
          word += text[i];
          continue;
        }
        if (++i >= text.size()) Fail(line, "the quoted text has no closing quote");
        switch (text[i]) {
          case '"':
          case '\\':
            word += text[i];
            break;
          case 'n':
            word += '\n';
            break;
          case 't':
            word += '\t';
            break;
          default:
            Fail(line, std::string("unknown escape \\") + text[i]);
        }
      }
      ++i;
      // Pushed even when empty, so "" counts as an argument.
      tokens.push_back({word, true});
    } else {
      const std::size_t end = text.find_first_of(" \t\r", i);
      // For the last word `end` is npos and the length far too large; substr cuts it to what is
      // left.
      tokens.push_back({std::string(text.substr(i, end - i)), false});
      i = end == std::string_view::npos ? text.size() : end;
    }
  }
  return tokens;
}

std::optional<long> Integer(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole word: "12x" stops early and is refused, as are an empty word
  // and a value that does not fit a long.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class LineReader {
 public:
  LineReader(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

  bool AtEnd() const { return next_ >= tokens_.size(); }
  bool Peek(std::string_view word) const {
    return !AtEnd() && !tokens_[next_].quoted && tokens_[next_].text == word;
  }

  // The reference points into tokens_, which does not change after construction, so callers may
  // hold it, or a view of it, while they take further words.
  const Token& Take(const char* what) {
    if (AtEnd()) Fail(line_, std::string("missing ") + what);
    return tokens_[next_++];
  }
  POINT Point() {
    const LONG x = Coordinate();
    return {x, Coordinate()};
  }
  // "150", "150ms" or "2s".
  std::uint64_t Duration() {
    std::string_view text = Take("a duration").text;
    std::uint64_t scale = 1;
    // "ms" has to be tested first, since "150ms" also ends with "s" and would be left as "150m".
    if (text.ends_with("ms")) {
      text.remove_suffix(2);
    } else if (text.ends_with("s")) {
      text.remove_suffix(1);
      scale = 1000;
    }
    const std::optional<long> value = Integer(text);
    // The sign is checked before the cast, which would turn -5 into a huge number. The limit
    // applies after scaling: 86400s gives exactly 86400000 and passes, 86401s does not. The
    // message quotes the word without its suffix.
    if (!value || *value < 0 || static_cast<std::uint64_t>(*value) * scale > kMaxMilliseconds) {
      Fail(line_, "\"" + std::string(text) + "\" is no duration (milliseconds, or seconds with \"s\")");
    }
    return static_cast<std::uint64_t>(*value) * scale;
  }
  void End() {
    if (!AtEnd()) Fail(line_, "unexpected \"" + tokens_[next_].text + "\"");
  }

 private:
  LONG Coordinate() {
    const std::string& text = Take("a coordinate").text;
    const std::optional<long> value = Integer(text);
    if (!value || *value < -kMaxCoordinate || *value > kMaxCoordinate) {
      Fail(line_, "\"" + text + "\" is no coordinate");
    }
    return static_cast<LONG>(*value);
  }

  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  int line_;
};

ScriptCommand ParseCommand(const std::string& verb, LineReader& reader, int line) {
  using Kind = ScriptCommand::Kind;
  // The tap branch relies on the kind set here; the other branches replace it.
  ScriptCommand command{Kind::Tap, line, {}, 0, 0, {}, {}, {}};
  if (verb == "tap") {
    command.points.push_back(reader.Point());
    command.milliseconds = reader.AtEnd() ? kDefaultTapMilliseconds : reader.Duration();
  } else if (verb == "down" || verb == "move" || verb == "up") {
    command.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
    command.points.push_back(reader.Point());
  } else if (verb == "slide") {
    command.kind = Kind::Slide;
    command.points.push_back(reader.Point());
    // Each arrow must be followed by a point, so "1 2 -> 3 4 -> 5 6" gives three. The first word
    // that is no arrow ends the path and is left for Duration. The count is checked before that,
    // so a lone point is reported as a missing arrow, not as a bad duration.
    while (reader.Peek("->")) {
      reader.Take("->");
      command.points.push_back(reader.Point());
    }
    if (command.points.size() < 2) Fail(line, "a slide needs \"->\" and a second point");
    command.milliseconds = reader.Duration();
  } else if (verb == "wait") {
    command.kind = Kind::Wait;
    command.milliseconds = reader.Duration();
  } else if (verb == "rotate") {
    command.kind = Kind::Rotate;
    const std::string& text = reader.Take("a rotation").text;
    const std::optional<long> degrees = Integer(text);
    if (!degrees || (*degrees != 0 && *degrees != 90 && *degrees != 180 && *degrees != 270)) {
      Fail(line, "\"" + text + "\" is no rotation (0, 90, 180 or 270)");
    }
    command.degrees = static_cast<int>(*degrees);
  } else if (verb == "options") {
    command.kind = Kind::Options;
  } else if (verb == "install") {
    command.kind = Kind::Install;
    command.file = reader.Take("a package folder").text;
    // Without a second word `surfaces` stays unset, which differs from a list that was given.
    if (!reader.AtEnd()) {
      std::string error;
      command.surfaces = ParseSurfaceList(reader.Take("the surface folders").text, &error);
      if (!command.surfaces) Fail(line, error);
    }
  } else if (verb == "hide-panel") {
    command.kind = Kind::HidePanel;
  } else if (verb == "show-panel") {
    command.kind = Kind::ShowPanel;
  } else if (verb == "screenshot") {
    command.kind = Kind::Screenshot;
    command.file = reader.Take("a file name").text;
  } else if (verb == "expect-text") {
    command.kind = Kind::ExpectText;
    command.text = Utf8ToUtf16(reader.Take("the expected text").text);
  } else {
    Fail(line, "unknown command \"" + verb + "\"");
  }
  // Runs for all the commands, so a branch need not check for surplus words itself.
  reader.End();
  return command;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view script) {
  std::vector<ScriptCommand> commands;
  int line = 0;
  while (!script.empty()) {
    ++line;
    const std::size_t end = script.find('\n');
    std::vector<Token> tokens = Tokenize(script.substr(0, end), line);
    // The last line may lack a newline; then everything is removed, which ends the loop.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    // Blank and comment lines give no command but have been counted, so later messages keep the
    // right number.
    if (tokens.empty()) continue;
    if (tokens.front().quoted) Fail(line, "a line starts with a command, not a quoted text");
    // A copy, because the erase below shifts the next word into the front token.
    const std::string verb = tokens.front().text;
    tokens.erase(tokens.begin());
    LineReader reader(std::move(tokens), line);
    commands.push_back(ParseCommand(verb, reader, line));
  }
  return commands;
}
