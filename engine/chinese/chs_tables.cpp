/*
 * Locates the syllable and character tables of a mapped system dictionary and decodes their
 * fixed-size records. ReadChsTables derives the offsets once from the header; the lookups take
 * those offsets with the same bytes and compute record positions from them. An index or character
 * outside its table gives an empty result.
 */
#include "engine/chinese/chs_tables.h"

#include "engine/chinese/chs_format.h"

namespace {

std::size_t SyllableRecord(const SyllableTable& table, std::uint16_t index) {
  return table.records + std::size_t{index} * chs::kSyllableRecordSize;
}

// The first test keeps the difference from going negative, which would pass the second; with a
// count of 2, only U+4E00 and U+4E01 pass.
bool InCharacterTable(const CharacterTable& table, char16_t character) {
  return character >= chs::kFirstCharacter && character - chs::kFirstCharacter < table.count;
}

// The character must have passed InCharacterTable. U+4E2D, for instance, is record 45, 630 bytes
// in.
std::size_t CharacterRecord(const CharacterTable& table, char16_t character) {
  return table.records + std::size_t{static_cast<std::uint16_t>(character - chs::kFirstCharacter)} *
                             chs::kCharacterRecordSize;
}

}  // namespace

std::optional<ChsTables> ReadChsTables(const DictionaryBytes& bytes) {
  const auto a = bytes.U24(0);
  const auto b = bytes.U24(3);
  if (!a || !b) return std::nullopt;
  // This count is stored high byte first, unlike the character count below.
  const auto syllableCount = bytes.U16BigEndian(*a);
  const auto characterCount = bytes.U16(*b);
  // Capping the count at 20888 keeps the last record from running into the code-point table.
  if (!syllableCount || !characterCount || *characterCount > chs::kMaxCharacterCount) return std::nullopt;
  ChsTables tables;
  tables.syllables.records = *a + 2;
  tables.syllables.count = *syllableCount & chs::kSyllableCountMask;
  tables.syllables.letterRanges = static_cast<std::uint32_t>(
      tables.syllables.records + tables.syllables.count * chs::kSyllableRecordSize);
  tables.characters.records = *b + 2;
  tables.characters.count = *characterCount;
  tables.characters.codePoints = static_cast<std::uint32_t>(*b + chs::kCodePointTableOffset);
  // Checking the last piece of each table is enough: the records before it are then in the file
  // too.
  if (!bytes.Holds(tables.syllables.letterRanges, chs::kLetterRangeTableSize) ||
      !bytes.Holds(tables.characters.codePoints, chs::kCodePointCount * 2)) {
    return std::nullopt;
  }
  // The tables follow the root node and lie apart; a file of zeros (or of anything else) whose
  // header happens to point inside it is no image.
  const std::size_t firstTable = chs::kSystemRoot + 4;
  const std::size_t syllablesEnd = tables.syllables.letterRanges + chs::kLetterRangeTableSize;
  const std::size_t charactersEnd =
      tables.characters.records + tables.characters.count * chs::kCharacterRecordSize;
  // Two spans overlap exactly when each starts before the other ends: with syllables at 10 up to
  // 500, characters starting at 400 collide and at 500 do not.
  if (*a < firstTable || *b < firstTable || tables.syllables.count == 0 ||
      (*a < charactersEnd && *b < syllablesEnd)) {
    return std::nullopt;
  }
  return tables;
}

std::string SyllableLetters(const DictionaryBytes& bytes, const SyllableTable& table, std::uint16_t index) {
  if (index >= table.count) return {};
  const std::size_t record = SyllableRecord(table, index);
  // A damaged length byte is cut to 8, so the letters never run into the alternatives behind them.
  const std::size_t length = std::min<std::size_t>(bytes.U8(record).value_or(0), chs::kMaxSyllableLetters);
  std::string letters;
  for (std::size_t i = 1; i <= length; ++i)
    letters.push_back(static_cast<char>(bytes.U8(record + i).value_or(0)));
  return letters;
}

std::vector<std::uint16_t> VagueAlternatives(const DictionaryBytes& bytes, const SyllableTable& table,
                                             std::uint16_t index) {
  std::vector<std::uint16_t> alternatives;
  if (index >= table.count) return alternatives;
  // The slots start at byte 9 of the 18, after the length byte and eight letters; each is a flag
  // byte, zero ending the list, and a two-byte index.
  const std::size_t slots = SyllableRecord(table, index) + 1 + chs::kMaxSyllableLetters;
  for (int slot = 0; slot < chs::kVagueSlots; ++slot) {
    if (bytes.U8(slots + 3 * slot).value_or(0) == 0) break;
    const std::uint16_t alternative = bytes.U16(slots + 3 * slot + 1).value_or(0);
    if (alternative < table.count) alternatives.push_back(alternative);
  }
  return alternatives;
}

SyllableRange LetterRange(const DictionaryBytes& bytes, const SyllableTable& table, char letter) {
  // First above last makes an empty range; uppercase letters land here too.
  if (letter < 'a' || letter > 'z') return {1, 0};
  const std::size_t entry = table.letterRanges + 4 * static_cast<std::size_t>(letter - 'a');
  return {bytes.U16(entry).value_or(1), bytes.U16(entry + 2).value_or(0)};
}

std::vector<std::uint16_t> CharacterReadings(const DictionaryBytes& bytes, const CharacterTable& table,
                                             char16_t character) {
  // These characters always give exactly one reading, even if it is 0, whereas characters of the
  // table may give none.
  if (character < chs::kCodePointCount) {
    const char16_t folded =
        character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character + 32) : character;
    return {bytes.U16(table.codePoints + 2 * std::size_t{folded}).value_or(0)};
  }
  std::vector<std::uint16_t> readings;
  if (!InCharacterTable(table, character)) return readings;
  const std::size_t first = CharacterRecord(table, character) + chs::kStrokeBytes;
  for (int i = 0; i < chs::kMaxReadings; ++i) {
    const std::uint16_t reading = bytes.U16(first + 2 * i).value_or(0);
    // A zero ends the list, so syllable 0 can never be listed here.
    if (reading == 0) break;
    readings.push_back(reading);
  }
  return readings;
}

std::optional<std::uint64_t> CharacterStrokes(const DictionaryBytes& bytes, const CharacterTable& table,
                                              char16_t character) {
  if (!InCharacterTable(table, character)) return std::nullopt;
  const std::size_t record = CharacterRecord(table, character);
  if (!bytes.Holds(record, chs::kStrokeBytes)) return std::nullopt;
  std::uint64_t strokes = 0;
  // Lowest byte first: bytes 21 03 (hex) followed by zeros give 0x321, whose first stroke is 1.
  for (std::size_t i = 0; i < chs::kStrokeBytes; ++i)
    strokes |= std::uint64_t{*bytes.U8(record + i)} << (8 * i);
  return strokes;
}
