#pragma once
// The two collectors of the candidate query: A while the composition already holds chosen text
// (the words continue it), B for a fresh word.

#include <set>

#include "engine/chinese/candidate_collector.h"

class RankedCollectorA : public CandidateCollector {
 public:
  explicit RankedCollectorA(const std::vector<KeyInput>& strokeKeys);
  void Add(DictionaryHit hit, int end, int keyCount, bool completion, bool fromContext) override;
  bool Contains(const DictionaryHit& hit) const override;
  void Emit(std::vector<Candidate>& out, bool includeForeign, int keyCount) override;
  void Clear() override;

 private:
  struct ByWord {
    bool operator()(const DictionaryHit& a, const DictionaryHit& b) const {
      return CompactString::Less(a.word, b.word);
    }
  };
  void Put(std::size_t group, DictionaryHit&& hit) { groups_[group][hit.level].push_back(std::move(hit)); }

  std::vector<Group> groups_;
  // Continuations of the context word, one hit a word.
  std::set<DictionaryHit, ByWord> context_;
  int foreign_ = 0;
};

class RankedCollectorB : public CandidateCollector {
 public:
  explicit RankedCollectorB(const std::vector<KeyInput>& strokeKeys);
  void Add(DictionaryHit hit, int end, int keyCount, bool completion, bool fromContext) override;
  bool Contains(const DictionaryHit& hit) const override;
  void Emit(std::vector<Candidate>& out, bool includeForeign, int keyCount) override;
  void Clear() override;

 private:
  // The bucket is the working level, or the one given.
  void Put(std::size_t group, DictionaryHit&& hit, int working);

  std::vector<Group> groups_;
  int foreignBeyondKeys_ = 0;
  int foreignWhole_ = 0;
};
