#pragma once
// How many key presses the candidates save over a text. Each word costs its characters and one
// press to end it (the space); with the candidates, a word shown among the first `visible` ones
// costs the keys typed until then and one tap (automatic spacing gives the next word its space),
// and a word predicted right after the previous one costs the tap alone.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/language_engine.h"
#include "tools/probe/letter_tables.h"

struct KeystrokeSavings {
  std::size_t words = 0;
  std::size_t pressesWithout = 0;  // every character and a space for each word
  std::size_t pressesWith = 0;
  std::size_t withContext = 0;  // words that follow another word with only spaces between
  std::size_t predictedBeforeTyping = 0;
  std::size_t chosenEarly = 0;  // shown before the last key

  std::size_t Saved() const { return pressesWithout - pressesWith; }
  double SavedPercent() const { return Percent(Saved(), pressesWithout); }
  // Of the words with a context, those shown before their first key.
  double PredictedPercent() const { return Percent(predictedBeforeTyping, withContext); }
  static double Percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  }
};

// The words of a text: runs of characters the layout's letter keys carry, with an apostrophe or
// a hyphen between two of them kept inside the word; a punctuation mark or other sign between
// words starts the context afresh (an empty word in the list), as its key empties the keyboard's
// recent words.
std::vector<std::u16string> TextWords(std::u16string_view text, const LetterLayout& layout,
                                      LanguageEngine& engine);

// Whether the engine learns the text as it is typed. The device learns every word committed, so
// a measurement that learns changes the surface's dictionary files: give it an engine opened in a
// device of its own (LearningDevice).
enum class Learning { kNone, kAsTheKeyboard };

KeystrokeSavings MeasureSavings(std::u16string_view text, LanguageEngine& engine, const LetterLayout& layout,
                                std::size_t visible, bool mixedLanguage, Learning learning = Learning::kNone);
