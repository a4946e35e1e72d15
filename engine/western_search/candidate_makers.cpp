/*
 * Turns dictionary bytes into 16-bit text, by widening or by UTF-8 decoding, and appends a
 * candidate to the caller's list. The makers share one length check, made after the conversion, so
 * a refused word leaves the list as it was.
 */
#include "engine/western_search/candidate_makers.h"

#include "engine/api/word_limits.h"
#include "engine/core/text_conversion.h"
#include "engine/western/image_format.h"

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

std::optional<Candidate> MakeCandidate(std::u16string_view text, std::uint8_t priority, std::uint8_t kind) {
  if (text.empty() || text.size() > kMaxWordUnits) return std::nullopt;
  // By length, not up to a terminator: the reading is a copy of the word, as for every Western word.
  return Candidate(CompactString(text.data(), text.size()), text, priority, 0, kind);
}

void Append(std::optional<Candidate> made, std::vector<Candidate>& out) {
  if (made) out.push_back(std::move(*made));
}

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::uint8_t PriorityOfLevel(int level) { return static_cast<std::uint8_t>(image_format::ClampLevel(level)); }

std::optional<Candidate> PlainCandidate(std::string_view word, std::uint8_t priority) {
  return MakeCandidate(WidenText(word), priority, 0);
}

void PlainMaker(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out) {
  Append(PlainCandidate(word, priority), out);
}

void RecentMaker(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out) {
  Append(MakeCandidate(WidenText(word), priority, kKindNextWord), out);
}

void Utf8Maker(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out) {
  Append(MakeCandidate(DecodeDictionaryUtf8(word), priority, 0), out);
}

std::u16string DecodeDictionaryUtf8(std::string_view word) {
  std::u16string text;
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(word[i]); };
  std::size_t i = 0;
  while (i < word.size()) {
    const unsigned char lead = byteAt(i);
    const std::size_t remaining = word.size() - i - 1;
    if (lead < 0x80) {
      text.push_back(lead);
      i += 1;
    } else if ((lead & 0x20) == 0) {
      if (remaining < 1) return text + kReplacementCharacter;
      // C3 A9 gives 3 * 64 + 41 = 233, U+00E9.
      text.push_back(static_cast<char16_t>((lead & 0x1F) * 64 + (byteAt(i + 1) & 0x3F)));
      i += 2;
    } else if ((lead & 0x10) == 0) {
      if (remaining < 2) return text + kReplacementCharacter;
      // The lead byte is not masked; the cast drops its marker bits. E2 82 AC gives 0xE2000 + 0x80
      // + 0x2C = 0xE20AC, cut to U+20AC.
      text.push_back(
          static_cast<char16_t>(lead * 4096 + (byteAt(i + 1) & 0x3F) * 64 + (byteAt(i + 2) & 0x3F)));
      i += 3;
    } else {
      text.push_back(kReplacementCharacter);
      i += 1;
      // Skips up to three continuation bytes, so a whole four-byte sequence gives one U+FFFD,
      // while in "\xF0x" the x is kept.
      for (int taken = 0; taken < 3 && i < word.size() && IsContinuationByte(byteAt(i)); ++taken) ++i;
    }
  }
  return text;
}
