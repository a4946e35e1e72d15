/*
 * Loads whole files into memory, cuts them into words, stems or word counts, and replaces output
 * files by renaming. ReadWordLines and ReadWordCounts take their bytes from ReadInputFile, and
 * ReadHunspellStems builds on ReadWordLines. ForEachLine does the splitting for the line formats
 * and hands out trimmed views, so whoever keeps a line must copy it. Failures surface as
 * InputError with the path in front.
 */
#include "tools/dictbuild/input_files.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

// Returns a view into the same text. A line of blanks becomes empty, which the readers take as a
// line to skip.
std::string_view Trimmed(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

// Latin-1 bytes equal the first 256 code points, so two UTF-8 bytes are enough: 0xE9 gives 0xC0 |
// 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string Utf8OfLatin1(std::string_view latin1) {
  std::string utf8;
  for (const char c : latin1) {
    // Where char is signed, 0xE9 is negative and would pass the ASCII test below without this
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    // The last line may lack its newline; find then returns npos and the line ends with the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    visit(Trimmed(text.substr(0, end)));
    // For an unterminated last line end + 1 is one past the text, and remove_prefix must not go
    // beyond it.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

std::vector<std::pair<std::string, double>> CountsOfJson(const std::string& text,
                                                         const std::filesystem::path& path) {
  std::vector<std::pair<std::string, double>> counts;
  try {
    for (const nlohmann::json& item : nlohmann::json::parse(text)) {
      counts.emplace_back(item.at("word").get<std::string>(), item.at("count").get<double>());
    }
  } catch (const nlohmann::json::exception& error) {
    throw InputError(path.string() + ": not a list of {\"word\", \"count\"}: " + error.what());
  }
  return counts;
}

std::vector<std::pair<std::string, double>> CountsOfLines(const std::string& text,
                                                          const std::filesystem::path& path) {
  std::vector<std::pair<std::string, double>> counts;
  int lineNumber = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Empty lines are counted too, so the number in the error matches the file.
    ++lineNumber;
    if (line.empty()) return;
    // The last blank separates the count, so a word may hold blanks itself: "new york 12" gives
    // "new york" and 12.
    const std::size_t gap = line.find_last_of(" \t");
    double count = 0;
    if (gap != std::string_view::npos) {
      const std::string_view number = line.substr(gap + 1);
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
      // The number must reach the end of the line: "12x" parses as 12 but leaves "x", and is
      // refused.
      if (error == std::errc() && end == number.data() + number.size()) {
        counts.emplace_back(std::string(Trimmed(line.substr(0, gap))), count);
        return;
      }
    }
    throw InputError(path.string() + ":" + std::to_string(lineNumber) + ": expected a word and a count");
  });
  return counts;
}

}  // namespace

std::string ReadInputFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path.string() + ": cannot be read (is its package installed?)");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw InputError(path.string() + ": read failed");
  return bytes;
}

std::vector<std::string> ReadWordLines(const std::filesystem::path& path, TextEncoding encoding) {
  std::vector<std::string> lines;
  ForEachLine(ReadInputFile(path), [&](std::string_view line) {
    if (line.empty()) return;
    lines.push_back(encoding == TextEncoding::kLatin1 ? Utf8OfLatin1(line) : std::string(line));
  });
  return lines;
}

std::vector<std::string> ReadHunspellStems(const std::filesystem::path& path) {
  std::vector<std::string> stems = ReadWordLines(path, TextEncoding::kUtf8);
  // ReadWordLines has dropped blank lines, so the count is the first entry; an empty file has
  // none.
  if (!stems.empty()) stems.erase(stems.begin());
  for (std::string& stem : stems) stem.resize(std::min(stem.find_first_of("/\t "), stem.size()));
  std::erase_if(stems, [](const std::string& stem) { return stem.empty(); });
  return stems;
}

std::vector<std::pair<std::string, double>> ReadWordCounts(const std::filesystem::path& path) {
  const std::string text = ReadInputFile(path);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // An empty or blank file goes to the line reader and yields no counts.
  if (first != std::string::npos && text[first] == '[') return CountsOfJson(text, path);
  return CountsOfLines(text, path);
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since the stream then stays in its failed state. The block
    // closes the file before the rename.
    if (!out.flush()) throw InputError(temporary.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw InputError(path.string() + ": cannot be replaced: " + error.message());
}
