#pragma once
// presage typing the same text by the same method as the probe's keystroke savings: each word
// costs its characters and a space, or the keys typed until it shows among the first `visible`
// predictions and one tap, or the tap alone when it shows before its first key. presage reads
// the text typed so far, the sentence's earlier words included.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/probe/keystroke_savings.h"

// How presage is set up: its static model alone, or its default setup, which beside the static
// model learns the user's text as it goes (an n-gram model of its own, started empty each run),
// weighs recent words and expands the language's abbreviations.
enum class PresageSetup { kStatic, kLearning };

// Words are the probe's text words (an empty one ends a sentence). Nothing when presage is not
// built in or cannot open the language's model.
std::optional<KeystrokeSavings> PresageSavings(const std::vector<std::u16string>& words,
                                               const std::string& language, std::size_t visible,
                                               PresageSetup setup);
