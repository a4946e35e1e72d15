/*
 * Finds the words spelled by the first keys, walking the user trie first and the image after it.
 * FindPrefixWords sets the engine's key map before the walk, because the walk takes both the
 * letters of a key and the test of a whole word from it. The found words then get the typed
 * capitals and lose their repeats, in that order. SearchCandidates moves the candidates into the
 * engine's list and drops the key counts.
 */
#include "engine/western_search/prefix_word_search.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/western/image_nodes.h"
#include "engine/western_search/candidate_makers.h"
#include "engine/western_search/candidate_steps.h"
#include "engine/western_search/image_walk_guard.h"

namespace {

// The word a node offers for its key form: its first form, or the key form itself when it has
// none (a form that cannot be read gives an empty word, which no maker makes).
std::string_view OfferedWord(const WordNode& node, std::string_view keyForm) {
  const FormList forms = node.Forms();
  if (forms.Empty()) return keyForm;
  // A form list can be non-empty and still yield no readable form, so the iterator is compared
  // with the end before it is read.
  return forms.begin() == forms.end() ? std::string_view() : *forms.begin();
}

// Holds references to the engine's parts, the keys and the output list, so these must outlive it.
class PrefixWordWalk {
 public:
  PrefixWordWalk(EngineSearchState& engine, const std::vector<KeyInput>& keys, std::vector<PrefixWord>& found)
      : image_(engine.dictionary.Image()),
        userWords_(engine.dictionary.UserWords()),
        keyMap_(engine.keyMap),
        keys_(keys),
        found_(found) {}

  void Run() {
    // Both walks start by looking up key 0, which an empty list does not have.
    if (keys_.empty()) return;
    // Going first also decides between equals: where a user word and an image word end up as the
    // same text, the user's candidate is kept.
    WalkUserTrie(userWords_.FirstLevel(), 0);
    if (const std::optional<ChildTable> root = RootTable(image_)) {
      // The default budget is zero, and without this line the walk would skip every image entry.
      visits_ = VisitBudget(image_);
      std::string path;
      WalkImage(*root, path);
    }
  }

 private:
  // Returns a copy because the walks look up later keys while still looping over these letters.
  std::string LettersOfKey(std::size_t i) { return DistinctLettersOf(keyMap_, keys_[i]); }

  // Whether the word spells the first keys exactly, at a length its level admits.
  bool SpellsFirstKeys(std::string_view word, int level) {
    // A tail can carry a word past the keys: path he with tail llo is five letters, too many for
    // four keys. Without this check the copy below would run past the end of the keys.
    if (word.size() > keys_.size()) return false;
    prefixKeys_.assign(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(word.size()));
    return keyMap_.MatchesWholeWord(prefixKeys_, word, level);
  }

  void Add(std::string_view word, int level, std::size_t keyCount) {
    std::optional<Candidate> made = PlainCandidate(word, PriorityOfLevel(level));
    if (made) found_.push_back({std::move(*made), keyCount});
  }

  // A word found stops the walk below it.
  void WalkUserTrie(const UserTrie::Children& children, std::size_t keyIndex) {
    for (const char letter : LettersOfKey(keyIndex)) {
      const auto child = children.find(static_cast<std::int8_t>(letter));
      if (child == children.end()) continue;
      const UserTrie::Node& node = *child->second;
      const std::size_t used = keyIndex + 1;
      // A user word held back by its level takes the other branch, so longer words below it can
      // still be found.
      if (!node.display.empty() && SpellsFirstKeys(node.key, node.level)) {
        Add(node.display, node.level, used);
      } else if (used < keys_.size()) {
        WalkUserTrie(node.children, used);
      }
    }
  }

  // A word found does not stop the walk: a longer word may spell more of the keys.
  void WalkImage(const ChildTable& table, std::string& path) {
    for (const char letter : LettersOfKey(path.size())) {
      const std::optional<ImageEntry> entry =
          FindChildEntry(image_, table, static_cast<std::uint8_t>(letter));
      // Once the budget is used up, further entries are skipped and the words found so far remain.
      if (!entry || !visits_.Spend()) continue;
      path.push_back(static_cast<char>(entry->key));
      if (const std::optional<WordNode> node = WordNodeOf(image_, *entry)) {
        const std::string word = path + std::string(node->Tail());
        if (SpellsFirstKeys(word, node->Level())) Add(OfferedWord(*node, word), node->Level(), word.size());
      }
      // The path length is also the index of the next key, so going deeper with all keys used
      // would read past the last one.
      if (path.size() < keys_.size()) {
        if (const std::optional<ChildTable> children = ChildTableOf(image_, *entry))
          WalkImage(*children, path);
      }
      path.pop_back();
    }
  }

  const ImageView& image_;
  const UserTrie& userWords_;
  KeyMap& keyMap_;
  const std::vector<KeyInput>& keys_;
  std::vector<PrefixWord>& found_;
  std::vector<KeyInput> prefixKeys_;
  VisitBudget visits_;
};

// Keeps the first of each word, in order.
void KeepFirstOfEachWord(std::vector<PrefixWord>& words) {
  std::vector<PrefixWord> kept;
  for (PrefixWord& word : words) {
    // Compares with the kept words only, since those taken from the input list have been moved
    // from.
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](const PrefixWord& earlier) {
      return earlier.candidate.word == word.candidate.word;
    });
    if (!seen) kept.push_back(std::move(word));
  }
  words = std::move(kept);
}

}  // namespace

std::vector<PrefixWord> FindPrefixWords(EngineSearchState& engine, const std::vector<KeyInput>& keys,
                                        bool capsLock, int keyboardType, LetterTable letters) {
  engine.keyMap.Set(letters, keyboardType);
  std::vector<PrefixWord> found;
  PrefixWordWalk(engine, keys, found).Run();
  // Capitals come before the removal of repeats because they can make two words equal: with Go
  // typed, the image word go turns into Go and then matches a user word Go.
  for (PrefixWord& word : found) ApplyTypedCapitals(engine.provider, capsLock, keys, word.candidate);
  KeepFirstOfEachWord(found);
  return found;
}

std::vector<Candidate>* SearchCandidates(EngineSearchState& engine, std::vector<KeyInput> keys, bool capsLock,
                                         int /*unread*/, int keyboardType, LetterTable letters) {
  engine.results.clear();
  for (PrefixWord& word : FindPrefixWords(engine, keys, capsLock, keyboardType, letters)) {
    engine.results.push_back(std::move(word.candidate));
  }
  return &engine.results;
}
