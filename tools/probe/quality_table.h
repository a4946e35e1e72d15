#pragma once
// One table of how well the Western languages serve a user, each measured on a text its
// dictionary never saw (the held-out end of its corpus), on Full QWERTY with the device's
// mistyping correction: the key presses saved with 1, 3 and 6 candidates shown, how often the
// next word is among the first three predictions before its first key, and how often the first
// candidate of one or two keys is no word of the language's word list.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class SurfaceSession;

struct QualitySource {
  std::string folder;
  std::filesystem::path text;   // UTF-8
  std::filesystem::path words;  // one word a line
  bool wordsLatin1 = false;
};

// The build's manifest: a line per language, tab-separated folder, text, word list and its
// encoding ("utf-8" or "latin1"). Nothing when it cannot be read.
std::vector<QualitySource> ReadQualityManifest(const std::filesystem::path& manifest);

// Prints the table; a language whose surface or files are missing gets a line saying so.
// At most `maxWords` words of each text are typed.
void PrintQualityTable(const std::vector<QualitySource>& sources, SurfaceSession& session,
                       std::size_t maxWords, std::ostream& out);
