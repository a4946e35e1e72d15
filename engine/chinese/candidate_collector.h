#pragma once
// Collecting the candidates of one key sequence: the dictionary words the searches reach arrive
// as hits, each of which is dropped by the filters or sorted into a group and a bucket; at the end
// the groups are emitted in the collector's order, buckets from high to low, hits by use count.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"

class CandidateCollector {
 public:
  // A group holds one bucket of hits for each level its collector ranks by.
  using Bucket = std::vector<DictionaryHit>;
  using Group = std::vector<Bucket>;

  // The stroke keys typed for the stroke filter (none: no filter).
  explicit CandidateCollector(const std::vector<KeyInput>& strokeKeys);
  CandidateCollector(const CandidateCollector&) = delete;
  CandidateCollector& operator=(const CandidateCollector&) = delete;

  // end: the key position after the word; keyCount: the typed keys; completion: the word
  // completes a final syllable typed in part; fromContext: a continuation of the context word.
  virtual void Add(DictionaryHit hit, int end, int keyCount, bool completion, bool fromContext) = 0;
  virtual bool Contains(const DictionaryHit& hit) const = 0;
  // Appends the candidates to out; foreign words (the English engine's) only when asked for.
  virtual void Emit(std::vector<Candidate>& out, bool includeForeign, int keyCount) = 0;
  virtual void Clear() = 0;
  virtual ~CandidateCollector() = default;

  // The index a hit with this reading takes; a reading equal to the last one is not repeated.
  std::uint16_t AddReading(std::u16string_view reading);
  std::u16string_view ReadingOf(const DictionaryHit& hit) const;
  Candidate MakeCandidate(const DictionaryHit& hit) const;
  const std::vector<int>& Strokes() const { return strokes_; }

 protected:
  // The stroke filter, and the rare-character option: rare single characters (level 0) are
  // offered only when it is on.
  bool PassesFilters(const DictionaryHit& hit) const;
  static bool InAnyBucket(const std::vector<Group>& groups, const DictionaryHit& hit, std::size_t skipGroup);
  static void ClearGroups(std::vector<Group>& groups);

  void EmitGroup(Group& group, std::vector<Candidate>& out, bool includeForeign) const;
  // Emits until counter reaches limit; the hits after that move to the same bucket of overflow.
  void EmitLimited(Group& group, int& counter, int limit, Group& overflow, std::vector<Candidate>& out,
                   bool includeForeign) const;
  // Places every hit of the group (foreign ones too) near the top of out.
  void InsertGroup(Group& group, std::vector<Candidate>& out, int keyCount) const;

 private:
  std::vector<std::u16string> readings_;
  std::vector<int> strokes_;
};

// True when the word holds a capital ASCII letter (a Western word the English engine supplied).
bool HasCapitalLetter(const CompactString& word);
