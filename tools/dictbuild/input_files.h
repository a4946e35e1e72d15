#pragma once
// The public word lists a dictionary is made from, read whole. A file that is missing or cannot
// be read stops the build with its path.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TextEncoding { kUtf8, kLatin1 };

std::string ReadInputFile(const std::filesystem::path& path);

// Non-empty lines, trimmed of blanks and carriage returns, converted to UTF-8.
std::vector<std::string> ReadWordLines(const std::filesystem::path& path, TextEncoding encoding);

// The stems of a hunspell dictionary (.dic, UTF-8): its first line, the count, is skipped and each
// word is cut at its affix flags ("слово/ABC") or its morphological fields.
std::vector<std::string> ReadHunspellStems(const std::filesystem::path& path);

// Word counts: a JSON array of {"word": ..., "count": ...}, or lines "word<TAB or space>count".
std::vector<std::pair<std::string, double>> ReadWordCounts(const std::filesystem::path& path);

// Writes through a temporary file beside the target and renames it, so a reader (or a mapped
// image) never sees a half-written file.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);
