#include "engine/western_search/compound_search.h"

#include "engine/api/word_limits.h"
#include "engine/core/candidate_list.h"
#include "engine/western_search/prefix_word_search.h"

namespace {

// Parts of at most this many units below this priority would join with almost anything.
constexpr std::size_t kMaxShortPartUnits = 4;
constexpr std::uint8_t kLeastShortPartPriority = 3;

// A name, an abbreviation or a word written in capitals glued to another word makes no word
// ("doNT", "theIr"): a joined part is written small but where the user typed a capital.
bool WrittenSmall(SurfaceProvider& provider, bool capsLock, const std::vector<KeyInput>& keys,
                  const Candidate& word) {
  if (capsLock) return true;
  const std::u16string_view text = word.word.View();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool typedCapital = i < keys.size() && keys[i].IsCapital();
    if (!typedCapital && provider.LowerCodedChar(text[i]) != text[i]) return false;
  }
  return true;
}

bool TakesPart(const Candidate& word) {
  return word.word.Length() > kMaxShortPartUnits || word.priority >= kLeastShortPartPriority;
}

struct CompoundPart {
  Candidate word;
  bool joins;  // may be joined to another word
};

// Cell (i, j): the words that spell keys i..j exactly.
class CompoundTable {
 public:
  explicit CompoundTable(std::size_t keyCount) : keyCount_(keyCount), cells_(keyCount * keyCount) {}

  // By the keys the word spelled, not the length of the form it shows; a word that would end past
  // the last key is dropped.
  void Add(std::size_t start, PrefixWord word, bool joins) {
    const std::size_t end = start + word.keyCount - 1;
    if (word.keyCount == 0 || end >= keyCount_) return;
    cells_[start * keyCount_ + end].push_back({std::move(word.candidate), joins});
  }
  const std::vector<CompoundPart>& Cell(std::size_t start, std::size_t end) const {
    return cells_[start * keyCount_ + end];
  }
  std::size_t KeyCount() const { return keyCount_; }

 private:
  std::size_t keyCount_;
  std::vector<std::vector<CompoundPart>> cells_;
};

void AddCompound(const std::u16string& text, std::vector<Candidate>& compounds) {
  if (text.size() > kMaxWordUnits) return;
  compounds.emplace_back(CompactString(text.data(), text.size()), text, 0, 1, 0);
}

// The words that start at key `start`, each followed, when it leaves keys over and it is the first
// word, by every second word that covers the rest.
void JoinFrom(const CompoundTable& table, std::size_t start, const std::u16string& before, bool firstWord,
              std::vector<Candidate>& compounds) {
  const std::size_t n = table.KeyCount();
  for (std::size_t end = start; end < n; ++end) {
    for (const CompoundPart& part : table.Cell(start, end)) {
      const bool alone = firstWord && end + 1 == n;
      if (!alone && !part.joins) continue;
      const std::u16string text = before + std::u16string(part.word.word.View());
      if (end + 1 == n) {
        AddCompound(text, compounds);
      } else if (firstWord) {
        JoinFrom(table, end + 1, text, false, compounds);
      }
    }
  }
}

}  // namespace

std::vector<Candidate>* CompoundSearch(EngineSearchState& engine, const std::vector<KeyInput>& keys,
                                       bool capsLock, bool /*secondPass*/, int keyboardType,
                                       LetterTable letters, LetterTable /*secondLetters*/) {
  CompoundTable table(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::vector<KeyInput> rest(keys.begin() + static_cast<std::ptrdiff_t>(i), keys.end());
    for (PrefixWord& word : FindPrefixWords(engine, rest, capsLock, keyboardType, letters)) {
      if (!TakesPart(word.candidate)) continue;
      const bool joins = WrittenSmall(engine.provider, capsLock, rest, word.candidate);
      table.Add(i, std::move(word), joins);
    }
  }
  engine.results.clear();
  JoinFrom(table, 0, u"", true, engine.results);
  RemoveDuplicateCandidates(engine.results);
  return &engine.results;
}
