/*
 * Checks the surface text compiler in three ways: a text that uses each statement is compared
 * field by field, a table of faulty texts is compared with the exact messages, and the English
 * surface is compiled, dumped and compiled again. The first two go through Compile with a tiny
 * fixed glyph table, while the last reads the real data files from the source tree.
 */
#include "tools/surfacec/surface_text.h"

#include <gtest/gtest.h>

#include "tools/text_lines/text_lines.h"

namespace {
// Just four characters have cells, so a key with z fails unless it gives glyph=.
GlyphTable Glyphs() {
  return *GlyphTable::Parse("glyph 62 a\nglyph 30 A\nglyph 102 .\nglyph 14 1\n", "glyphs", nullptr);
}

// The source name given here is the "s.txt" that the expected messages start with.
std::optional<SurfaceFile> Compile(std::string_view text, std::string* error = nullptr) {
  return ParseSurfaceText(text, "s.txt", Glyphs(), error);
}
}  // namespace

TEST(SurfaceText, CompilesEveryStatementIntoTheFileFields) {
  const auto file = Compile(
      "name Swiss German\nengine 2\npopup 1\n"
      "key 272 face0=a face1=A char=1 group=2 pos=1\n"
      "key 299 face0=. space=1,0 ends=0,1\n"
      "key x13 face0=1 glyph=7,8 reserved=5\n"
      "pair a A\nmap U+00DF to=0xDF upper=U+00DF\nmap A to=65 lower=a case=3\n"
      "output a U+00E0 U+00E1\n");
  ASSERT_TRUE(file);
  const SurfaceDescription& d = file->description;
  EXPECT_EQ(file->name, u"Swiss German");
  EXPECT_EQ(d.engineType, 2u);
  EXPECT_EQ(d.popupFlag, 1u);
  const KeyRecord& a = d.keys[0];
  EXPECT_EQ(a.character[0], u'a');
  EXPECT_EQ(a.character[1], u'A');
  EXPECT_EQ(a.glyphIndex[0], 62);  // from the glyph table
  EXPECT_EQ(a.glyphIndex[1], 30);
  EXPECT_EQ(a.characterFlag[1], 1u);
  EXPECT_EQ(a.group, 2u);
  EXPECT_EQ(a.position, 1u);
  // Slot 299 is the last letter key, 299 - 272 = 27; x13 below is the last record, 28 + 13 = 41.
  const KeyRecord& dot = d.keys[27];
  EXPECT_EQ(dot.character[1], u'.');  // face 1 defaults to face 0
  EXPECT_EQ(dot.addsSpaceFlag[0], 1u);
  EXPECT_EQ(dot.addsSpaceFlag[1], 0u);
  EXPECT_EQ(dot.endsWordFlag[1], 1u);
  EXPECT_EQ(d.keys[41].glyphIndex[1], 8);
  EXPECT_EQ(d.keys[41].reserved, 5u);
  EXPECT_EQ(d.keys[1], KeyRecord{});  // keys not given are zero
  // The pair gives the first two entries, the map lines the other two, in the order of the text.
  ASSERT_EQ(d.charMap.size(), 4u);
  EXPECT_EQ(d.charMap[0], (CharMapEntry{u'a', u'a', 0, u'A'}));
  EXPECT_EQ(d.charMap[1], (CharMapEntry{u'A', u'A', 1, u'a'}));
  // lower= alone would store 1; case=3 replaces it.
  EXPECT_EQ(d.charMap[3].caseFlag, 3u);
  ASSERT_EQ(d.keyOutputs.size(), 1u);
  EXPECT_EQ(d.keyOutputs[0].further, (std::vector<char16_t>{u'\u00E0', u'\u00E1'}));
}

TEST(SurfaceText, ReportsTheLineOfEveryMistake) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"engine\n", "s.txt:1: expected: engine <number>"},
      {"\nkey 300 face0=a\n", "s.txt:2: expected: key <272..299 or x0..x13> face0=<c> ..."},
      {"key x14 face0=a\n", "s.txt:1: expected: key <272..299 or x0..x13> face0=<c> ..."},
      {"key 272 face0=a\nkey 272 face0=a\n", "s.txt:2: key 272 given twice"},
      {"key 272 face1=a\n", "s.txt:1: key 272 needs face0="},
      {"key 272 face0=z\n", "s.txt:1: no glyph cell for z: add it to the glyph table or give glyph="},
      {"key 272 face0=a colour=red\n", "s.txt:1: unknown key field \"colour\""},
      {"key 272 face0=a glyph=70000\n", "s.txt:1: bad value in \"glyph=70000\""},
      {"pair U+0153 U+0152\n", "s.txt:1: a character beyond one byte needs its dictionary codes: to=<a>,<b>"},
      {"map a to=0x61\n", "s.txt:1: a map entry needs to= and lower= or upper="},
      {"map a to=1 lower=b case=0\n", "s.txt:1: case= contradicts lower=/upper="},
      {"output a 1 2 3 4 5 6 7 8 9\n", "s.txt:1: expected: output <c> and 0..8 further characters"},
      {"layout qwerty\n", "s.txt:1: unknown statement \"layout\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Compile(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::string manyPairs;
  for (int i = 0; i < 65; ++i) manyPairs += "pair U+00" + std::to_string(10 + i) + " a\n";
  std::string error;
  EXPECT_FALSE(Compile(manyPairs, &error));
  EXPECT_EQ(error, "s.txt:65: more than 128 character-map entries");
}

TEST(SurfaceText, TheDumpCompilesBackToTheSameBytes) {
  std::string error;
  const auto glyphs = GlyphTable::Load(SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt", &error);
  ASSERT_TRUE(glyphs) << error;
  const auto text = ReadTextFile(SKARLUND_SOURCE_ROOT "/data/surfaces/english/surface.txt");
  ASSERT_TRUE(text);
  const auto english = ParseSurfaceText(*text, "english", *glyphs, &error);
  ASSERT_TRUE(english) << error;
  const auto bytes = SerializeSurfaceFile(*english);
  ASSERT_TRUE(bytes);

  // Dumps what was read back from the bytes, so the binary reader is part of the round trip as
  // well.
  const std::string dump = FormatSurfaceText(*ParseSurfaceFile(*bytes));
  // With an empty table, a key with a character but no glyph= in the dump would fail here.
  const auto again = ParseSurfaceText(dump, "dump", GlyphTable(), &error);  // every glyph is explicit
  ASSERT_TRUE(again) << error;
  // Both sides are optionals and `bytes` is known to hold a value, so equality also proves that
  // the second serialisation succeeded.
  EXPECT_EQ(SerializeSurfaceFile(*again), bytes);
}
