// surfacec: compiles a readable keyboard description to "surface.data", and prints one back.
//   surfacec compile <description.txt> <glyphs.txt> <surface.data>
//   surfacec dump <surface.data>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/surface/surface_format.h"
#include "tools/surfacec/surface_text.h"
#include "tools/text_lines/text_lines.h"

namespace {
int Usage() {
  std::cerr << "usage: surfacec compile <description.txt> <glyphs.txt> <surface.data>\n"
               "       surfacec dump <surface.data>\n";
  return 2;
}

// Reads and checks both inputs before it opens the output, so a mistake in the description leaves
// an earlier surface file untouched.
int Compile(const std::string& descriptionPath, const std::string& glyphPath, const std::string& outputPath) {
  std::string error;
  const std::optional<GlyphTable> glyphs = GlyphTable::Load(glyphPath, &error);
  if (!glyphs) {
    std::cerr << error << '\n';
    return 1;
  }
  const std::optional<std::string> text = ReadTextFile(descriptionPath);
  if (!text) {
    std::cerr << descriptionPath << ": cannot read the description\n";
    return 1;
  }
  // The path serves as the source name, so messages read "path:line: message".
  const std::optional<SurfaceFile> file = ParseSurfaceText(*text, descriptionPath, *glyphs, &error);
  if (!file) {
    std::cerr << error << '\n';
    return 1;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = SerializeSurfaceFile(*file);
  std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
  // `bytes` is tested first because the write dereferences it. By now the output has been opened
  // and emptied, so both kinds of failure go through the removal below and leave no partial file.
  if (!bytes ||
      !out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) {
    std::cerr << outputPath << ": cannot write the surface file\n";
    std::remove(outputPath.c_str());
    return 1;
  }
  return 0;
}

int Dump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const std::optional<SurfaceFile> file = ParseSurfaceFile(bytes);
  // Tested before the parse result: a file that cannot be opened yields no bytes and would
  // otherwise be reported as malformed.
  if (!in.eof() && !in) {
    std::cerr << path << ": cannot read\n";
    return 1;
  }
  if (!file) {
    std::cerr << path << ": not a surface file (short, or a bad name length)\n";
    return 1;
  }
  std::cout << FormatSurfaceText(*file);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The program name is not in `args`, so compile with its three paths makes 4. A known command
  // with the wrong number of arguments falls through to the usage text.
  if (args.size() == 4 && args[0] == "compile") return Compile(args[1], args[2], args[3]);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  return Usage();
}
