/*
 * Converts between UTF-8 and UTF-16 and supplies case mapping, bounded copying and number parsing
 * on 16-bit units. Both conversions go through single code points: one side decodes a code point,
 * the other appends it in the target encoding. Errors are settled while decoding, so the append
 * helpers only get valid code points and check nothing. The functions share no state.
 */
#include "platform/text/utf16.h"

#include <climits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // U+1D11E leaves 0xD11E here: the top ten bits, 0x34, give 0xD834 and the low ten, 0x11E, give
    // 0xDD1E.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one sequence at utf8[i], advancing i past what it consumed (at least one byte).
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  // Smallest code point that needs this length. 0xC0 0xAF decodes to 0x2F, below 0x80, and is
  // refused as overlong.
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts at it and a valid character
    // after a cut sequence survives.
    if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      // The increment steps over the low half, so the loop does not meet it again as a lone
      // surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::size_t WideLength(const char16_t* text, std::size_t maxUnits) {
  // The bound is tested before the unit is read, so an unterminated buffer gives maxUnits.
  std::size_t n = 0;
  while (n < maxUnits && text[n] != u'\0') ++n;
  return n;
}

std::size_t WideCopyBounded(char16_t* destination, std::size_t capacity, std::u16string_view source) {
  // There is no room even for the terminator, and capacity - 1 below would wrap round.
  if (capacity == 0) return 0;
  const std::size_t n = source.size() < capacity - 1 ? source.size() : capacity - 1;
  source.copy(destination, n);
  destination[n] = u'\0';
  return n;
}

char16_t WideToLower(char16_t c) {
  // The excluded units are holes in the ranges: 0xD7 is the multiplication sign and 0x3A2 is
  // unassigned.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F))
    return static_cast<char16_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
  if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
    // Latin Extended-A pairs: even/odd in most of the block, odd/even between 0x139 and 0x148 and
    // from 0x179.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    // An upper-case letter is followed by its lower case: 0x141 is odd where odd is upper and
    // gives 0x142, while 0x142 stays.
    if ((c % 2 == 1) == oddUpper) return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c == 0x178) return 0xFF;
  return c;
}

char16_t WideToUpper(char16_t c) {
  // 0x3C2, the final sigma, stays as it is, since subtracting 0x20 would give the unassigned
  // 0x3A2.
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F))
    return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    if ((c % 2 == 0) == oddUpper) return static_cast<char16_t>(c - 1);
    return c;
  }
  if (c == 0xFF) return 0x178;
  return c;
}

bool WideEqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (WideToLower(a[i]) != WideToLower(b[i])) return false;
  return true;
}

std::u16string WideFromInt(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

long WideToLong(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // Clamping after each digit keeps the next multiplication in range. The cap is one above
    // INT32_MAX so that -2147483648 can still be reached; a positive value at the cap is cut by
    // one at the end.
    if (value > static_cast<long long>(INT32_MAX) + 1) value = static_cast<long long>(INT32_MAX) + 1;
  }
  if (negative) return static_cast<long>(-value);
  return static_cast<long>(value > INT32_MAX ? INT32_MAX : value);
}

std::optional<unsigned long> ParseUnsignedDecimal(std::u16string_view text, unsigned long maxValue) {
  if (text.empty()) return std::nullopt;
  unsigned long value = 0;
  for (char16_t unit : text) {
    if (unit < u'0' || unit > u'9') return std::nullopt;
    value = value * 10 + (unit - u'0');
    // Checked per digit: with maxValue 255, "256" fails when 25 becomes 256.
    if (value > maxValue) return std::nullopt;
  }
  return value;
}
