/*
 * Sorts dictionary hits into seven groups, each split into buckets by level, and writes the groups
 * out in a fixed order of kinds. Add() picks the group from origin, length and level; Emit() then
 * reads the groups and the set of continuations kept beside them. Foreign words are counted as
 * they come in, so their place depends on the order of the Add() calls.
 */
#include <algorithm>

#include "engine/chinese/ranked_collectors.h"

namespace {

constexpr std::size_t kGroups = 7;
constexpr std::size_t kBuckets = 8;  // one for each level
enum Group : std::size_t {
  kLongWords,
  kTwoCharacters,
  kCommonCharacters,
  kWords,
  kOthers,
  kForeign,
  kBeyondKeys
};

}  // namespace

RankedCollectorA::RankedCollectorA(const std::vector<KeyInput>& strokeKeys)
    : CandidateCollector(strokeKeys), groups_(kGroups, Group(kBuckets)) {}

void RankedCollectorA::Add(DictionaryHit hit, int end, int keyCount, bool, bool fromContext) {
  if (!PassesFilters(hit)) return;
  hit.level = std::min<std::uint8_t>(hit.level, kBuckets - 1);
  if (end > keyCount) return Put(kBeyondKeys, std::move(hit));
  if (fromContext) {
    context_.insert(std::move(hit));
    return;
  }
  // Drops a word already kept as a continuation. The check sees only what came before, so a
  // continuation has to be added first to win over the same word.
  if (context_.contains(hit)) return;
  const std::size_t length = hit.word.Length();
  if (hit.foreign) {
    if (length == 1 && hit.level < 5) return;
    // The old count decides: 0 to 8 pass, so nine foreign words get beyond the next line.
    const int before = foreign_++;
    if (before > 8) return;
    if (foreign_ <= 2 && keyCount >= 4 && hit.level >= 4) return Put(kForeign, std::move(hit));
    // Level 4 becomes 6 here; the cap at 7 keeps the index inside the eight buckets.
    hit.level = static_cast<std::uint8_t>(std::min(hit.level + 2, 7));
  }
  if (!hit.foreign || foreign_ < 2) {
    if (length > 2 && !hit.foreign) return Put(kLongWords, std::move(hit));
    if (length == 2 && hit.level > 0 && !hit.foreign) return Put(kTwoCharacters, std::move(hit));
    if (length == 1 && hit.level >= 5) return Put(kCommonCharacters, std::move(hit));
  }
  Put(length > 1 && (!hit.foreign || foreign_ <= 3) ? kWords : kOthers, std::move(hit));
}

bool RankedCollectorA::Contains(const DictionaryHit& hit) const {
  return context_.contains(hit) || InAnyBucket(groups_, hit, kGroups);
}

void RankedCollectorA::Emit(std::vector<Candidate>& out, bool includeForeign, int keyCount) {
  EmitGroup(groups_[kLongWords], out, includeForeign);
  EmitGroup(groups_[kTwoCharacters], out, includeForeign);
  for (const DictionaryHit& hit : context_) {
    if (includeForeign || !HasCapitalLetter(hit.word)) out.push_back(MakeCandidate(hit));
  }
  for (const std::size_t group : {kCommonCharacters, kWords, kOthers, kBeyondKeys})
    EmitGroup(groups_[group], out, includeForeign);
  if (includeForeign) InsertGroup(groups_[kForeign], out, keyCount);
}

void RankedCollectorA::Clear() {
  ClearGroups(groups_);
  context_.clear();
}
