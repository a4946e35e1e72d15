#pragma once
// One table of how well the Western languages serve a user, each measured on a text its
// dictionary never saw (the held-out end of its corpus), on Full QWERTY with the device's
// mistyping correction: the key presses saved with 1, 3 and 6 candidates shown, how often the
// next word is among the first three predictions before its first key, and how often the first
// candidate of one or two keys is no word of the language's word list (an all-capital form
// counts as none: a user typing small letters meant no code), all as shipped (nothing learned);
// the key presses saved with three shown and the next-word rate again with the engine learning
// the text as it is typed, in a device of its own; then, for each language with a
// list of slips, how often SPACE commits the word meant or the letters as typed.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tools/probe/letter_tables.h"

class SurfaceSession;

struct QualitySource {
  std::string folder;
  std::filesystem::path text;   // UTF-8
  std::filesystem::path words;  // one word a line
  bool wordsLatin1 = false;
  std::filesystem::path slips;  // typed TAB meant, one a line; empty when the language has none
};

// The build's manifest: a line per language, tab-separated folder, text, word list, its
// encoding ("utf-8" or "latin1") and the slips ("-" for none). Nothing when it cannot be read.
std::vector<QualitySource> ReadQualityManifest(const std::filesystem::path& manifest);

// Prints the table; a language whose surface or files are missing gets a line saying so.
// At most `maxWords` words of each text are typed.
// The default word is the word SPACE would commit after typing the slip small.
struct SlipsResult {
  std::size_t slips = 0;
  std::size_t asMeant = 0;
  std::size_t asTyped = 0;  // of those whose meant word is another
};
SlipsResult MeasureSlips(const std::vector<std::pair<std::u16string, std::u16string>>& slips,
                         LanguageEngine& engine, const LetterLayout& layout);

void PrintQualityTable(const std::vector<QualitySource>& sources, SurfaceSession& session,
                       std::size_t maxWords, std::ostream& out);
