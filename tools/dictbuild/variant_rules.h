#pragma once
// Variants of a word (modes 1, 2 and 3, which the candidate slides ask for) made by a language's
// suffix rules, kept only when the variant is itself a word of the dictionary. A rules file holds
// lines "mode ending replacement": a word that ends in `ending` ("." for any word) gets it
// replaced by `replacement`; a replacement starting with "+" first doubles the word's last letter.
// The first rule of a mode that makes a known word gives the word's variant of that mode.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictbuild/source_word.h"
#include "tools/dictbuild/word_text.h"

struct VariantRule {
  std::uint8_t mode = 0;
  std::string ending;
  std::string replacement;
  bool doubleLastLetter = false;

  std::optional<std::string> Apply(std::string_view key) const;
};

std::vector<VariantRule> ReadVariantRules(std::string_view text, std::string_view sourceName);

// isWord: whether a key is in the dictionary; displayOf: what the variant key shows.
std::vector<TaggedString> VariantsOf(const std::string& key, const std::vector<VariantRule>& rules,
                                     const DictionaryCoding& coding,
                                     const std::function<bool(const std::string&)>& isWord,
                                     const std::function<std::string(const std::string&)>& displayOf);
