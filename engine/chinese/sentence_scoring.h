#pragma once
// Scoring the words of a lattice for whole-sentence prediction: every span keeps its best word,
// and the best sentence joins spans into the fewest words.

#include <cstdint>

#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/user_dictionary.h"

// The score of a word of n characters: common single characters and long words score high, a
// word typed by an abbreviated syllable far lower; a word of several characters gains by the
// letters of its reading, a single character does not. Saturates instead of overflowing.
std::int32_t WordScore(int level, int count, int readingLength, bool abbreviated, int characters);

// The score of two spans joined: the smaller when either is negative, else the geometric mean.
std::int32_t JoinedScore(std::int32_t first, std::int32_t second);

class SystemScoreVisitor : public WordVisitor {
 public:
  explicit SystemScoreVisitor(SystemDictionary& store) : store_(store) {}
  int VisitWords(const Visit& visit) override;

 private:
  SystemDictionary& store_;
};

class UserScoreVisitor : public WordVisitor {
 public:
  explicit UserScoreVisitor(UserDictionary& store) : store_(store) {}
  int VisitWords(const Visit& visit) override;

 private:
  UserDictionary& store_;
};
