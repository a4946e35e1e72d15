#pragma once
// The typing state the controller carries between keys: the typed keys, what they composed so
// far and the candidates the engine found for them.

#include <deque>
#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "ime/keyboard/undo_entry.h"

class KeyObject;

struct CompositionState {
  // Committed pieces of a conversion still in progress, and their reading.
  std::u16string composedText;
  std::u16string composedReading;
  int lastWordSpaced = 0;
  int candidateListMode = 0;
  // Oldest first; the keys are not owned (static keys and keys of the panels).
  std::vector<KeyObject*> typedKeys;
  // The same keys as first typed, while a chosen reading replaced some of typedKeys.
  std::vector<KeyObject*> keysAsTyped;
  std::vector<Candidate> readingChoices;
  // Stroke keys typed off the stroke surface; they filter the candidates.
  std::vector<KeyObject*> strokeFilter;
  // The engine's result vector of the last query; the engine owns it.
  std::vector<Candidate>* currentCandidates = nullptr;
  // Stands in for currentCandidates while that is null; always empty.
  std::vector<Candidate> ownCandidates;
  // Partial conversions, newest at the back.
  std::deque<UndoEntry> undoStack;
  // The save-word question is open for the word just sent, and whether anything went to the
  // application after that word.
  bool saveQuestionOpen = false;
  bool sentAfterQuestion = false;
};
