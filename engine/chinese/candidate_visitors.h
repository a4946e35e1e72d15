#pragma once
// The visitors of the candidate query: each turns the words of a node the searches reached into
// hits for the current collector of the search state.

#include "engine/chinese/system_dictionary.h"
#include "engine/chinese/user_dictionary.h"

class SystemCandidateVisitor : public WordVisitor {
 public:
  SystemCandidateVisitor(SystemDictionary& store, int keyCount) : store_(store), keyCount_(keyCount) {}
  int VisitWords(const Visit& visit) override;

 private:
  SystemDictionary& store_;
  int keyCount_;
};

class UserCandidateVisitor : public WordVisitor {
 public:
  UserCandidateVisitor(UserDictionary& store, int keyCount) : store_(store), keyCount_(keyCount) {}
  int VisitWords(const Visit& visit) override;

 private:
  UserDictionary& store_;
  int keyCount_;
};

// Over a lattice that starts with the reading of the context character: the second characters of
// the two-character words that begin with it.
class ContinuationVisitor : public WordVisitor {
 public:
  ContinuationVisitor(SystemDictionary& store, char16_t context) : store_(store), context_(context) {}
  int VisitWords(const Visit& visit) override;

 private:
  SystemDictionary& store_;
  char16_t context_;
};
