/*
 * Reads suffix rules and applies them to a key to find its variants. ReadVariantRules turns each
 * line into a VariantRule; VariantsOf tries the rules in file order through VariantRule::Apply and
 * lets the caller's isWord and displayOf decide what counts as a word and how it is shown.
 */
#include "tools/dictbuild/variant_rules.h"

#include <set>
#include <sstream>

#include "tools/dictbuild/source_text.h"
#include "tools/dictbuild/word_text.h"

namespace {

// Suffixes change words, not single letters ("i" + "s" is no variant of "I").
constexpr std::size_t kShortestStem = 2;

}  // namespace

std::optional<std::string> VariantRule::Apply(std::string_view key) const {
  // An empty ending matches every key. The length test leaves a stem of at least two letters, so
  // back() below always has a letter to double.
  if (!key.ends_with(ending) || key.size() < ending.size() + kShortestStem) return std::nullopt;
  std::string variant(key.substr(0, key.size() - ending.size()));
  // The doubled letter is the last one left after the ending is removed: "stop" with no ending and
  // the replacement "ed" gives "stopped".
  if (doubleLastLetter) variant.push_back(variant.back());
  variant += replacement;
  return variant;
}

std::vector<VariantRule> ReadVariantRules(std::string_view text, std::string_view sourceName) {
  std::vector<VariantRule> rules;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int mode = 0;
    std::string ending;
    std::string replacement;
    // The fields are split at any white space, and whatever follows the third is not read. A mode
    // must fit the one-byte tag, and 0 is refused.
    if (!(fields >> mode >> ending >> replacement) || mode < 1 || mode > 255) {
      throw SourceError(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                        ": expected \"mode ending replacement\" with a mode 1..255");
    }
    VariantRule rule{static_cast<std::uint8_t>(mode), ending == "." ? "" : ending, replacement, false};
    if (rule.replacement.starts_with('+')) {
      rule.doubleLastLetter = true;
      rule.replacement.erase(0, 1);
    }
    rules.push_back(rule);
  }
  return rules;
}

std::vector<TaggedString> VariantsOf(const std::string& key, const std::vector<VariantRule>& rules,
                                     const DictionaryCoding& coding,
                                     const std::function<bool(const std::string&)>& isWord,
                                     const std::function<std::string(const std::string&)>& displayOf) {
  std::vector<TaggedString> variants;
  std::set<std::uint8_t> modesFound;
  for (const VariantRule& rule : rules) {
    // A mode is closed only by a variant that was kept; a rule that fails any test below leaves it
    // open for later rules.
    if (modesFound.contains(rule.mode)) continue;
    const std::optional<std::string> variant = rule.Apply(key);
    if (!variant || *variant == key || !isWord(*variant)) continue;
    // A name or an acronym that happens to look like a variant ("US" of "u", "IED" of "i") is none.
    const std::string display = displayOf(*variant);
    if (coding.IsCapitalised(display) != coding.IsCapitalised(displayOf(key))) continue;
    variants.push_back({rule.mode, display});
    modesFound.insert(rule.mode);
  }
  return variants;
}
