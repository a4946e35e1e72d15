/*
 * Provides the steps collectors share: filtering hits, storing their readings and turning groups
 * of buckets into candidates. A hit carries only an index into the stored readings, which are
 * appended to and never removed here, so earlier indexes stay valid. The filters read the shared
 * search state when called, so its dictionary and options must be set before hits arrive. Ordering
 * is left to emission, where ForEachHit sorts each bucket.
 */
#include "engine/chinese/candidate_collector.h"

#include <algorithm>

#include "engine/chinese/search_state.h"
#include "engine/chinese/stroke_filter.h"
#include "engine/chinese/system_dictionary.h"
#include "engine/core/candidate_list.h"

namespace {

// Highest bucket first, and within a bucket the most used hits first, arrival order kept.
template <typename Take>
void ForEachHit(CandidateCollector::Group& group, Take take) {
  // The walk runs backwards but passes the bucket's forward index: in a group of 8 the first one
  // visited is 7.
  for (auto bucket = group.rbegin(); bucket != group.rend(); ++bucket) {
    std::stable_sort(bucket->begin(), bucket->end(), DictionaryHitByRank);
    for (const DictionaryHit& hit : *bucket) take(hit, static_cast<std::size_t>(group.rend() - bucket - 1));
  }
}

}  // namespace

CandidateCollector::CandidateCollector(const std::vector<KeyInput>& strokeKeys)
    : strokes_(StrokeCodes(strokeKeys)) {}

std::uint16_t CandidateCollector::AddReading(std::u16string_view reading) {
  // Only the last reading is compared, so the readings A, A, B, A take the indexes 0, 0, 1, 2.
  if (readings_.empty() || readings_.back() != reading) readings_.emplace_back(reading);
  return static_cast<std::uint16_t>(readings_.size() - 1);
}

std::u16string_view CandidateCollector::ReadingOf(const DictionaryHit& hit) const {
  return hit.readingIndex < readings_.size() ? std::u16string_view(readings_[hit.readingIndex]) : u"";
}

Candidate CandidateCollector::MakeCandidate(const DictionaryHit& hit) const {
  Candidate candidate(hit.word, ReadingOf(hit), hit.level, 0, 0);
  candidate.tag = hit.foreign;
  return candidate;
}

bool CandidateCollector::PassesFilters(const DictionaryHit& hit) const {
  const ChineseSearchState& state = SearchState();
  if (!strokes_.empty()) {
    const DictionaryBytes bytes = state.system ? state.system->Bytes() : DictionaryBytes();
    if (!MatchesStrokes(strokes_, hit.word.View(), bytes, state.characters)) return false;
  }
  // Three conditions must meet to drop a hit: option off, one character, level 0. A two-character
  // word of level 0 passes.
  return state.rareCharacters || hit.word.Length() != 1 || hit.level != 0;
}

// Compares the characters alone, so the same word under another reading counts as present. A
// skipGroup past the last group skips none.
bool CandidateCollector::InAnyBucket(const std::vector<Group>& groups, const DictionaryHit& hit,
                                     std::size_t skipGroup) {
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g == skipGroup) continue;
    for (const Bucket& bucket : groups[g]) {
      if (std::any_of(bucket.begin(), bucket.end(),
                      [&](const DictionaryHit& h) { return h.word == hit.word; }))
        return true;
    }
  }
  return false;
}

void CandidateCollector::ClearGroups(std::vector<Group>& groups) {
  for (Group& group : groups) {
    // Empties the buckets but keeps their number, since hits are filed by bucket index.
    for (Bucket& bucket : group) bucket.clear();
  }
}

void CandidateCollector::EmitGroup(Group& group, std::vector<Candidate>& out, bool includeForeign) const {
  ForEachHit(group, [&](const DictionaryHit& hit, std::size_t) {
    if (includeForeign || !hit.foreign) out.push_back(MakeCandidate(hit));
  });
}

// The counter belongs to the caller, so one limit can span several groups; hits dropped as foreign
// do not count. With limit 3 and counter 2, one hit is emitted and the rest overflow. The overflow
// group needs as many buckets as this one and must be a different group, because pushing would
// disturb the walk.
void CandidateCollector::EmitLimited(Group& group, int& counter, int limit, Group& overflow,
                                     std::vector<Candidate>& out, bool includeForeign) const {
  ForEachHit(group, [&](const DictionaryHit& hit, std::size_t bucket) {
    if (!includeForeign && (hit.foreign || HasCapitalLetter(hit.word))) return;
    if (counter < limit) {
      out.push_back(MakeCandidate(hit));
      ++counter;
    } else {
      overflow[bucket].push_back(hit);
    }
  });
}

void CandidateCollector::InsertGroup(Group& group, std::vector<Candidate>& out, int keyCount) const {
  std::vector<Candidate> inserted;
  EmitGroup(group, inserted, true);
  if (inserted.empty()) return;
  std::size_t position = 0;
  // Three keys and 5 candidates insert at index 3, six keys at index 2. A list no longer than the
  // wanted index gets the hits at its front.
  if (keyCount == 1 && out.size() > 1) {
    position = 1;
  } else {
    const std::size_t wanted = keyCount <= 4 ? 3 : 2;
    if (out.size() > wanted) position = wanted;
  }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(position), inserted.begin(), inserted.end());
}

bool HasCapitalLetter(const CompactString& word) {
  const std::u16string_view text = word.View();
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}
