/*
 * Compiles the readable statements into a SurfaceFile and prints one back as text.
 * ParseSurfaceText hands the whole text to a SurfaceTextParser, which sends each tokenised line to
 * the handler its keyword names; the handlers fill one shared SurfaceFile and leave a message
 * behind when they refuse a line. FormatSurfaceText goes the other way and writes each key's
 * glyphs out, so its text needs no glyph table to compile again. The two directions share the slot
 * numbering and the pair notation, so a change to one side has to be matched on the other.
 */
#include "tools/surfacec/surface_text.h"

#include <functional>
#include <set>
#include <sstream>

#include "engine/api/key_input.h"
#include "platform/text/utf16.h"
#include "tools/text_lines/text_lines.h"

namespace {

constexpr std::string_view kExtraSlotPrefix = "x";

// Index of a key record from its slot name.
std::optional<std::size_t> ParseSlot(std::string_view slot) {
  // Further keys follow the letter keys in the record array: 272 is index 0, 299 is 27, x0 is 28
  // and x13 is 41.
  if (slot.starts_with(kExtraSlotPrefix)) {
    const std::optional<std::uint32_t> index = ParseNumberToken(slot.substr(kExtraSlotPrefix.size()));
    // Checked before the offset is added, so the returned index stays inside the key records.
    if (!index || *index >= kExtraKeyRecords) return std::nullopt;
    return kLetterKeyRecords + *index;
  }
  const std::optional<std::uint32_t> code = ParseNumberToken(slot);
  if (!code || *code < kQwertyLetterFirst || *code > kQwertyLetterLast) return std::nullopt;
  return *code - kQwertyLetterFirst;
}

// Inverse of ParseSlot: index 27 prints as 299 and index 28 as x0.
std::string SlotName(std::size_t index) {
  if (index < kLetterKeyRecords) return std::to_string(kQwertyLetterFirst + index);
  return std::string(kExtraSlotPrefix) + std::to_string(index - kLetterKeyRecords);
}

// Reads both halves before storing either, so a bad half leaves `out` as it was. "7,8" gives {7,
// 8}; "1" gives {1, 1}, because SplitPair returns a lone value twice. Callers name T themselves,
// since it cannot be deduced through std::function from a plain function.
template <typename T>
bool ParsePairOf(std::string_view value, const std::function<std::optional<T>(std::string_view)>& parse,
                 T (&out)[2]) {
  const auto pair = SplitPair(value);
  if (!pair) return false;
  const std::optional<T> first = parse(pair->first), second = parse(pair->second);
  if (!first || !second) return false;
  out[0] = *first;
  out[1] = *second;
  return true;
}

std::optional<std::uint32_t> ParseU32(std::string_view token) { return ParseNumberToken(token); }
// Refuses what 16 bits cannot hold instead of cutting it down: 70000 would otherwise become 4464.
std::optional<std::uint16_t> ParseU16(std::string_view token) {
  const std::optional<std::uint32_t> value = ParseNumberToken(token);
  if (!value || *value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}
// A default dictionary code: the character itself when it fits the dictionaries' byte.
std::optional<std::uint16_t> ByteCode(char16_t c) {
  if (c > 0xFF) return std::nullopt;
  return c;
}

// Holds the state of one parse: `file_` and `keysGiven_` grow from statement to statement, so an
// object serves a single text. The source name and the glyph table are held by reference and must
// outlive it.
class SurfaceTextParser {
 public:
  SurfaceTextParser(const std::string& source, const GlyphTable& glyphs) : source_(source), glyphs_(glyphs) {}

  // Stops at the first bad statement and returns nothing of what was gathered before it, so
  // handlers may leave `file_` half changed when they fail. `error` may be null.
  std::optional<SurfaceFile> Parse(std::string_view text, std::string* error) {
    for (const TextLine& line : SplitTextLines(text)) {
      if (!Statement(line.tokens)) {
        if (error != nullptr) *error = LineError(source_, line.number, message_);
        return std::nullopt;
      }
    }
    return file_;
  }

 private:
  // Returns false so that a handler can set the message and give up in one return statement.
  bool Fail(std::string message) {
    message_ = std::move(message);
    return false;
  }

  // `t[0]` exists because SplitTextLines drops lines without tokens. A repeated name, engine or
  // popup line overwrites the earlier one, whereas map, pair and output lines add up.
  bool Statement(const std::vector<std::string>& t) {
    const std::string& keyword = t[0];
    if (keyword == "name") return Name(t);
    if (keyword == "engine" || keyword == "popup") {
      std::uint32_t& field = keyword == "engine" ? file_.description.engineType : file_.description.popupFlag;
      const std::optional<std::uint32_t> value = t.size() == 2 ? ParseNumberToken(t[1]) : std::nullopt;
      if (!value) return Fail("expected: " + keyword + " <number>");
      field = *value;
      return true;
    }
    if (keyword == "key") return Key(t);
    if (keyword == "map") return Map(t);
    if (keyword == "pair") return Pair(t);
    if (keyword == "output") return Output(t);
    return Fail("unknown statement \"" + keyword + "\"");
  }

  bool Name(const std::vector<std::string>& t) {
    if (t.size() < 2) return Fail("expected: name <display name>");
    // The tokeniser has dropped the blanks, so a run of several between two words comes out as one
    // space.
    std::string name = t[1];
    for (std::size_t i = 2; i < t.size(); ++i) name += " " + t[i];
    file_.name = Utf8ToUtf16(name);
    // The limit is in bytes, and each UTF-16 unit takes two.
    if (2 * file_.name.size() > kMaxNameBytes) return Fail("the name is longer than 260 units");
    return true;
  }

  // Numeric fields go straight into the record, but the faces wait until the whole line is read:
  // face1 falls back on face0, and the default glyphs depend on both, while fields may come in any
  // order.
  bool Key(const std::vector<std::string>& t) {
    const std::optional<std::size_t> slot = t.size() >= 2 ? ParseSlot(t[1]) : std::nullopt;
    if (!slot) return Fail("expected: key <272..299 or x0..x13> face0=<c> ...");
    // The set holds record indices, not spellings, so 272 and 0x110 count as the same key.
    if (!keysGiven_.insert(*slot).second) return Fail("key " + t[1] + " given twice");
    KeyRecord& record = file_.description.keys[*slot];
    // Optional, so that a face left out differs from one given as U+0000, which is how the dump
    // writes an empty key.
    std::optional<char16_t> face0, face1;
    bool glyphGiven = false;
    for (std::size_t i = 2; i < t.size(); ++i) {
      const std::optional<KeyValue> field = SplitKeyValue(t[i]);
      if (!field) return Fail("expected name=value, not \"" + t[i] + "\"");
      bool ok = false;
      if (field->key == "face0" || field->key == "face1") {
        (field->key == "face0" ? face0 : face1) = ParseCharToken(field->value);
        ok = (field->key == "face0" ? face0 : face1).has_value();
      } else if (field->key == "char") {
        ok = ParsePairOf<std::uint32_t>(field->value, ParseU32, record.characterFlag);
      } else if (field->key == "ends") {
        ok = ParsePairOf<std::uint32_t>(field->value, ParseU32, record.endsWordFlag);
      } else if (field->key == "space") {
        ok = ParsePairOf<std::uint32_t>(field->value, ParseU32, record.addsSpaceFlag);
      } else if (field->key == "glyph") {
        // One glyph= settles both faces and turns off the table lookup below, which lets a key
        // carry a character the table lacks.
        ok = glyphGiven = ParsePairOf<std::uint16_t>(field->value, ParseU16, record.glyphIndex);
      } else if (field->key == "group" || field->key == "pos" || field->key == "reserved") {
        const std::optional<std::uint32_t> value = ParseNumberToken(field->value);
        std::uint32_t& target = field->key == "group" ? record.group
                                : field->key == "pos" ? record.position
                                                      : record.reserved;
        if (value) target = *value;
        ok = value.has_value();
      } else {
        return Fail("unknown key field \"" + std::string(field->key) + "\"");
      }
      if (!ok) return Fail("bad value in \"" + t[i] + "\"");
    }
    if (!face0) return Fail("key " + t[1] + " needs face0=");
    record.character[0] = *face0;
    // With face0=. alone, both faces carry the full stop.
    record.character[1] = face1.value_or(*face0);
    if (!glyphGiven) {
      for (int face = 0; face < 2; ++face) {
        const char16_t c = record.character[face];
        // Character 0 takes cell 0 without asking the table.
        const std::optional<std::uint16_t> glyph =
            c == 0 ? std::optional<std::uint16_t>(0) : glyphs_.GlyphOf(c);
        if (!glyph)
          return Fail("no glyph cell for " + FormatCharToken(c) +
                      ": add it to the glyph table or give glyph=");
        record.glyphIndex[face] = *glyph;
      }
    }
    return true;
  }

  // Map and Pair both add entries through here, so the limit holds for the two together. A pair
  // uses two places, and 64 pairs fill the map.
  bool AddCharMapEntry(const CharMapEntry& entry) {
    if (file_.description.charMap.size() >= kMaxCharMapEntries)
      return Fail("more than 128 character-map entries");
    file_.description.charMap.push_back(entry);
    return true;
  }

  bool Map(const std::vector<std::string>& t) {
    const std::optional<char16_t> from = t.size() >= 2 ? ParseCharToken(t[1]) : std::nullopt;
    if (!from) return Fail("expected: map <from> to=<code> lower=<c>|upper=<c> [case=<n>]");
    // In field order: from, to, caseFlag, alt.
    CharMapEntry entry{*from, 0, 0, 0};
    bool toGiven = false, altGiven = false;
    std::optional<std::uint32_t> caseFlag;
    for (std::size_t i = 2; i < t.size(); ++i) {
      const std::optional<KeyValue> field = SplitKeyValue(t[i]);
      if (!field) return Fail("expected name=value, not \"" + t[i] + "\"");
      if (field->key == "to") {
        const std::optional<std::uint16_t> to = ParseU16(field->value);
        if (!to) return Fail("bad code in \"" + t[i] + "\"");
        entry.to = *to;
        toGiven = true;
      } else if (field->key == "lower" || field->key == "upper") {
        const std::optional<char16_t> alt = ParseCharToken(field->value);
        // lower= and upper= share one flag, so a second of either kind is refused.
        if (!alt || altGiven) return Fail("give one lower= or upper= character");
        entry.alt = *alt;
        // lower= names the small letter, so `from` is the capital and gets flag 1; upper= gives 0.
        entry.caseFlag = field->key == "lower" ? 1 : 0;
        altGiven = true;
      } else if (field->key == "case") {
        caseFlag = ParseNumberToken(field->value);
        if (!caseFlag) return Fail("bad value in \"" + t[i] + "\"");
      } else {
        return Fail("unknown map field \"" + std::string(field->key) + "\"");
      }
    }
    if (!toGiven || !altGiven) return Fail("a map entry needs to= and lower= or upper=");
    if (caseFlag) {
      // Compared after the loop because case= may stand before lower= or upper=. It can refine the
      // flag but not reverse it: lower= with case=3 stores 3, while lower= with case=0 is refused.
      if ((*caseFlag != 0) != (entry.caseFlag != 0)) return Fail("case= contradicts lower=/upper=");
      entry.caseFlag = *caseFlag;
    }
    return AddCharMapEntry(entry);
  }

  // Writes the two directions of a letter pair: "pair a A" adds {a, 0x61, 0, A} and {A, 0x41, 1,
  // a}.
  bool Pair(const std::vector<std::string>& t) {
    const char* usage = "expected: pair <small> <capital> [to=<a>,<b>]";
    if (t.size() < 3 || t.size() > 4) return Fail(usage);
    const std::optional<char16_t> small = ParseCharToken(t[1]);
    const std::optional<char16_t> capital = ParseCharToken(t[2]);
    if (!small || !capital) return Fail(usage);
    // A missing code is no error yet, as to= may still supply it. U+0153 does not fit a byte, so a
    // pair with it needs to=.
    std::optional<std::uint16_t> codes[2] = {ByteCode(*small), ByteCode(*capital)};
    if (t.size() == 4) {
      const std::optional<KeyValue> field = SplitKeyValue(t[3]);
      std::uint16_t given[2];
      if (!field || field->key != "to" || !ParsePairOf<std::uint16_t>(field->value, ParseU16, given)) {
        return Fail("expected to=<small code>,<capital code>");
      }
      codes[0] = given[0];
      codes[1] = given[1];
    }
    if (!codes[0] || !codes[1])
      return Fail("a character beyond one byte needs its dictionary codes: to=<a>,<b>");
    return AddCharMapEntry({*small, *codes[0], 0, *capital}) &&
           AddCharMapEntry({*capital, *codes[1], 1, *small});
  }

  bool Output(const std::vector<std::string>& t) {
    // The 2 stands for the keyword and the character the key carries; the limit applies to what
    // follows them.
    if (t.size() < 2 || t.size() > 2 + kMaxFurtherCharacters)
      return Fail("expected: output <c> and 0..8 further characters");
    if (file_.description.keyOutputs.size() >= kMaxKeyOutputEntries) return Fail("more than 128 key outputs");
    KeyOutputEntry output;
    for (std::size_t i = 1; i < t.size(); ++i) {
      const std::optional<char16_t> c = ParseCharToken(t[i]);
      if (!c) return Fail("bad character \"" + t[i] + "\"");
      if (i == 1) {
        output.character = *c;
      } else {
        output.further.push_back(*c);
      }
    }
    file_.description.keyOutputs.push_back(std::move(output));
    return true;
  }

  const std::string& source_;
  const GlyphTable& glyphs_;
  SurfaceFile file_;
  std::set<std::size_t> keysGiven_;
  std::string message_;
};

// Equal values shrink to one, which ParsePairOf doubles again: {1, 1} prints "1" and {1, 0} prints
// "1,0".
template <typename T>
std::string FormatPair(const T (&values)[2], std::string (*format)(T)) {
  if (values[0] == values[1]) return format(values[0]);
  return format(values[0]) + "," + format(values[1]);
}
// Number and Number16 exist apart because FormatPair takes T from both the array and the function,
// and the two must agree exactly.
std::string Number(std::uint32_t value) { return std::to_string(value); }
std::string Number16(std::uint16_t value) { return std::to_string(value); }
std::string Hex(std::uint32_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << std::uppercase << value;
  return out.str();
}

// The faces and the pairs are written even when zero. The glyph has to be: without it the parser
// would look the characters up in its table.
void FormatKey(std::ostringstream& out, std::size_t index, const KeyRecord& record) {
  out << "key " << SlotName(index) << " face0=" << FormatCharToken(record.character[0])
      << " face1=" << FormatCharToken(record.character[1])
      << " char=" << FormatPair(record.characterFlag, Number)
      << " ends=" << FormatPair(record.endsWordFlag, Number)
      << " space=" << FormatPair(record.addsSpaceFlag, Number)
      << " glyph=" << FormatPair(record.glyphIndex, Number16);
  // Zero is what a record holds when these fields are not given, so leaving them out loses
  // nothing.
  if (record.group != 0) out << " group=" << record.group;
  if (record.position != 0) out << " pos=" << record.position;
  if (record.reserved != 0) out << " reserved=" << record.reserved;
  out << '\n';
}

}  // namespace

std::optional<SurfaceFile> ParseSurfaceText(std::string_view text, const std::string& source,
                                            const GlyphTable& glyphs, std::string* error) {
  return SurfaceTextParser(source, glyphs).Parse(text, error);
}

std::string FormatSurfaceText(const SurfaceFile& file) {
  const SurfaceDescription& description = file.description;
  std::ostringstream out;
  out << "name " << Utf16ToUtf8(file.name) << "\nengine " << description.engineType << "\npopup "
      << description.popupFlag << "\n\n";
  // Empty records are printed too, with U+0000 faces and glyph=0, and compile back to zero.
  for (std::size_t i = 0; i < kKeyRecords; ++i) FormatKey(out, i, description.keys[i]);
  out << '\n';
  for (const CharMapEntry& entry : description.charMap) {
    out << "map " << FormatCharToken(entry.from) << " to=" << Hex(entry.to)
        << (entry.caseFlag != 0 ? " lower=" : " upper=") << FormatCharToken(entry.alt);
    // lower= already implies 1 and upper= implies 0, so just a larger flag needs spelling out.
    if (entry.caseFlag > 1) out << " case=" << entry.caseFlag;
    out << '\n';
  }
  out << '\n';
  for (const KeyOutputEntry& output : description.keyOutputs) {
    out << "output " << FormatCharToken(output.character);
    for (char16_t c : output.further) out << ' ' << FormatCharToken(c);
    out << '\n';
  }
  return out.str();
}
