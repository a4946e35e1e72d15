#pragma once
// The visitors of the word lookups: each acts on the node whose depth is the word's length, on the
// first entry (system) or block (user) that holds the word.

#include <string>

#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/user_dictionary.h"

class KnownWordVisitor : public WordVisitor {
 public:
  KnownWordVisitor(SystemDictionary& store, std::u16string_view word) : store_(store), word_(word) {}
  int VisitWords(const Visit& visit) override;

 protected:
  // The entry of the word at the visited node, 0 when the node doesn't hold it.
  std::uint32_t MatchingEntry(const Visit& visit) const;

  SystemDictionary& store_;
  std::u16string word_;
};

class PriorityVisitor : public KnownWordVisitor {
 public:
  using KnownWordVisitor::KnownWordVisitor;
  int VisitWords(const Visit& visit) override;
  int level = 0;
};

class SetPriorityVisitor : public KnownWordVisitor {
 public:
  // raise: one more use; otherwise the level is set.
  SetPriorityVisitor(SystemDictionary& store, std::u16string_view word, int level, bool raise)
      : KnownWordVisitor(store, word), level_(level), raise_(raise) {}
  int VisitWords(const Visit& visit) override;

 private:
  int level_;
  bool raise_;
};

class UserWordVisitor : public WordVisitor {
 public:
  UserWordVisitor(UserDictionary& store, std::u16string_view word) : store_(store), word_(word) {}
  int VisitWords(const Visit& visit) override;

 protected:
  // Calls act for every block of the visited node that holds the word, until it returns false.
  void ForEachMatch(const Visit& visit, const std::function<bool(std::uint32_t block)>& act);

  UserDictionary& store_;
  std::u16string word_;
};

// Deletes every copy of the word under every syllable path: the same word may have been added twice
// or under two readings, and a deleted word must not reappear.
class DeleteWordVisitor : public UserWordVisitor {
 public:
  using UserWordVisitor::UserWordVisitor;
  int VisitWords(const Visit& visit) override;
  bool deleted = false;
};
