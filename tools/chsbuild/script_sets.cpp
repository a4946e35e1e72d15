/*
 * Builds, from three Unihan texts, the sets that tell which characters are common in a script,
 * which belong to the other one, and how characters are read. ParseUnihanSets passes each text
 * through ForEachField, which hands over the character, field name and value of a line, and picks
 * the fields that fit the chosen script. ReadsAs then answers from the collected readings.
 */
#include "tools/chsbuild/script_sets.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "tools/chsbuild/word_counts.h"

namespace {

// Drops empty parts, so repeated separators and blank lines yield nothing.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    if (end != 0) parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// "U+4E2A" as a character of the Basic Multilingual Plane, 0 for anything else.
char16_t CodePoint(std::string_view field) {
  if (!field.starts_with("U+")) return 0;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(field.data() + 2, field.data() + field.size(), value, 16);
  // The digits must run to the end of the field, and "U+20000" gives 0 because it exceeds 0xFFFF.
  return error == std::errc() && end == field.data() + field.size() && value <= 0xFFFF
             ? static_cast<char16_t>(value)
             : 0;
}

// Calls take(character, field name, value) for each line "U+XXXX<TAB>kField<TAB>value".
void ForEachField(std::string_view text,
                  const std::function<void(char16_t, std::string_view, std::string_view)>& take) {
  for (std::string_view line : Split(text, '\n')) {
    if (line.back() == '\r') line.remove_suffix(1);
    if (line.front() == '#') continue;
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() < 3) continue;
    if (const char16_t c = CodePoint(fields[0])) take(c, fields[1], fields[2]);
  }
}

void AddReadings(std::vector<std::string>& readings, std::string_view value) {
  for (std::string_view token : Split(value, ' ')) {
    const std::size_t colon = token.rfind(':');
    // Whatever stands before the last colon is a source position, not part of the reading.
    if (colon != std::string_view::npos) token.remove_prefix(colon + 1);
    std::string toneless = TonelessPinyin(token);
    // Compared after TonelessPinyin, so tokens that come out the same are kept once.
    if (std::find(readings.begin(), readings.end(), toneless) == readings.end())
      readings.push_back(std::move(toneless));
  }
}

}  // namespace

bool ScriptSets::ReadsAs(char16_t c, const std::string& syllable) const {
  const auto found = readings.find(c);
  // A character without known readings is accepted with any syllable; absence from the data is no
  // proof against a reading.
  return found == readings.end() ||
         std::find(found->second.begin(), found->second.end(), syllable) != found->second.end();
}

ScriptSets ParseUnihanSets(std::string_view readings, std::string_view variants, std::string_view mappings,
                           ChineseScript script) {
  ScriptSets sets;
  const bool simplified = script == ChineseScript::kSimplified;
  std::unordered_map<char16_t, std::vector<std::string>> standard;
  std::unordered_map<char16_t, std::vector<std::string>> dictionary;
  ForEachField(readings, [&](char16_t c, std::string_view field, std::string_view value) {
    if (field == "kTGHZ2013") {
      AddReadings(standard[c], value);
      if (simplified) sets.common.insert(c);
    } else if (field == "kXHC1983" || field == "kMandarin") {
      AddReadings(dictionary[c], value);
    }
  });
  for (auto& [c, list] : dictionary) sets.readings[c] = std::move(list);
  // Replaces the dictionary's whole list where the standard has one; the two aren't merged.
  // Swapping these loops would let the dictionary win.
  for (auto& [c, list] : standard) sets.readings[c] = std::move(list);
  ForEachField(mappings, [&](char16_t c, std::string_view field, std::string_view) {
    if (field == (simplified ? "kGB0" : "kBigFive")) sets.common.insert(c);
  });
  // A character whose own script's variants don't include itself is written otherwise there.
  const std::string_view ownVariant = simplified ? "kSimplifiedVariant" : "kTraditionalVariant";
  ForEachField(variants, [&](char16_t c, std::string_view field, std::string_view value) {
    if (field != ownVariant) return;
    const std::vector<std::string_view> forms = Split(value, ' ');
    // For the simplified script, U+500B lists U+4E2A and not itself, so it goes to the other
    // script. A character that lists itself among its forms stays.
    const bool includesItself =
        std::any_of(forms.begin(), forms.end(), [&](std::string_view form) { return CodePoint(form) == c; });
    if (!includesItself) sets.otherScript.insert(c);
  });
  // Runs last because the readings and the mappings may both have added such a character to the
  // common set.
  for (const char16_t c : sets.otherScript) sets.common.erase(c);
  return sets;
}
