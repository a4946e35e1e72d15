/*
 * Collects the entries of the image and the nodes of the user trie that the typed keys lead to,
 * called the frontier, and then lists the words at and below them by length. BuildFrontier has to
 * run before a pass, or the pass has nothing to start from; KeepImageFrontier can narrow the image
 * side in between. The exact pass takes words as long as the keys and the extending pass longer
 * ones. Both go through Enumerate, which puts the length range, the maker and the output into
 * enumeration_ for the recursive helpers.
 */
#include "engine/western_search/search_context.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/api/word_limits.h"
#include "engine/core/candidate_list.h"

SearchContext::SearchContext(const WesternDictionary& dictionary, std::vector<KeyInput> keys, KeyMap keyMap)
    : dictionary_(dictionary), keys_(std::move(keys)), keyMap_(std::move(keyMap)) {}

// Narrows the image side alone; user words stay. The path can be shorter than the keys, as for a
// leaf reached early, so the test must not count on one letter for each key.
void SearchContext::KeepImageFrontier(const std::function<bool(std::string_view path)>& keep) {
  std::erase_if(imageFrontier_, [&](const ImageFrontierEntry& entry) { return !keep(entry.path); });
}

void SearchContext::BuildFrontier() {
  imageFrontier_.clear();
  userFrontier_.clear();
  // With no keys both frontiers stay empty, and a pass then adds nothing.
  if (keys_.empty()) return;

  visits_ = VisitBudget(dictionary_.Image());
  if (const std::optional<ChildTable> root = RootTable(dictionary_.Image())) {
    for (const char letter : LettersOfKey(0)) {
      const std::optional<ImageEntry> entry =
          FindChildEntry(dictionary_.Image(), *root, static_cast<std::uint8_t>(letter));
      std::string path;
      if (entry) WalkImage(*entry, path);
    }
  }
  // Entries are told apart by their offset in the image. The sort brings equal ones side by side,
  // which std::unique needs, and it also makes later passes visit the frontier in image order, not
  // in the order of the letters on the keys.
  std::sort(imageFrontier_.begin(), imageFrontier_.end(),
            [](const ImageFrontierEntry& a, const ImageFrontierEntry& b) {
              return a.entry.offset < b.entry.offset;
            });
  imageFrontier_.erase(std::unique(imageFrontier_.begin(), imageFrontier_.end(),
                                   [](const ImageFrontierEntry& a, const ImageFrontierEntry& b) {
                                     return a.entry.offset == b.entry.offset;
                                   }),
                       imageFrontier_.end());

  WalkUserTrie(dictionary_.UserWords().FirstLevel(), 0);
  std::sort(userFrontier_.begin(), userFrontier_.end());
  userFrontier_.erase(std::unique(userFrontier_.begin(), userFrontier_.end()), userFrontier_.end());
}

void SearchContext::WalkImage(const ImageEntry& entry, std::string& path) {
  if (!visits_.Spend()) return;
  path.push_back(static_cast<char>(entry.key));
  const std::size_t used = path.size();
  // A leaf can end the walk early because its tail holds the rest of the word: with hello typed, a
  // leaf at he with tail llo is kept here, and Enumerate tests the tail later.
  if (used == keys_.size() || entry.IsLeaf()) {
    imageFrontier_.push_back({entry, path});
  } else if (const std::optional<ChildTable> table = ChildTableOf(dictionary_.Image(), entry)) {
    for (const char letter : LettersOfKey(used)) {
      const std::optional<ImageEntry> child =
          FindChildEntry(dictionary_.Image(), *table, static_cast<std::uint8_t>(letter));
      if (child) WalkImage(*child, path);
    }
  }
  // The path is shared by the whole recursion, so each letter pushed has to be taken off again
  // before the next sibling.
  path.pop_back();
}

void SearchContext::WalkUserTrie(const UserTrie::Children& children, std::size_t keyIndex) {
  for (const char letter : LettersOfKey(keyIndex)) {
    const auto found = children.find(static_cast<std::int8_t>(letter));
    if (found == children.end()) continue;
    const UserTrie::Node* node = found->second.get();
    // User nodes have no tails, so unlike an image leaf a branch that ends before the last key is
    // dropped.
    if (keyIndex + 1 == keys_.size()) {
      userFrontier_.push_back(node);
    } else {
      WalkUserTrie(node->children, keyIndex + 1);
    }
  }
}

void SearchContext::Enumerate(std::size_t minLength, std::size_t maxLength, std::vector<Candidate>& result,
                              CandidateMaker maker, bool withUserWords) {
  enumeration_ = {minLength, maxLength, maker, &result};
  // Renewed for each call, so that one length range does not use up the visits of the next.
  visits_ = VisitBudget(dictionary_.Image());
  for (const ImageFrontierEntry& frontier : imageFrontier_) {
    std::string path = frontier.path;
    if (path.size() < keys_.size()) {
      // A leaf reached before the last key: its tail must still fit the keys left.
      const std::optional<WordNode> node = WordNodeOf(dictionary_.Image(), frontier.entry);
      if (!node) continue;
      const std::string word = path + std::string(node->Tail());
      // This tests the letters only; the length range is applied in OfferImageWord. With hel
      // typed, a leaf he with tail llo fits the keys, but it is made only when the range includes
      // 5.
      if (keyMap_.Matches(keys_, word)) OfferImageWord(frontier.entry, path);
    } else {
      EnumerateImageBelow(frontier.entry, path);
    }
  }
  if (!withUserWords) return;
  for (const UserTrie::Node* node : userFrontier_) EnumerateUserBelow(*node, keys_.size());
}

void SearchContext::EnumerateImageBelow(const ImageEntry& entry, std::string& path) {
  // The length is tested first, so entries too deep for the range cost no visits.
  if (enumeration_.maxLength < path.size() || !visits_.Spend()) return;
  OfferImageWord(entry, path);
  const std::optional<ChildTable> table = ChildTableOf(dictionary_.Image(), entry);
  if (!table) return;
  // The keys are used up here, so every child is followed and not just those with the letters of a
  // key.
  for (int i = 0; i < table->count; ++i) {
    const ImageEntry child = ReadEntry(dictionary_.Image(), *table, i);
    path.push_back(static_cast<char>(child.key));
    EnumerateImageBelow(child, path);
    path.pop_back();
  }
}

void SearchContext::OfferImageWord(const ImageEntry& entry, const std::string& path) {
  const std::optional<WordNode> node = WordNodeOf(dictionary_.Image(), entry);
  if (!node) return;
  // The key form's length decides, whatever the length of the forms offered in its place.
  const std::size_t length = path.size() + node->Tail().size();
  // For dont shown as don't the length is 4, so four keys find it in the exact pass although the
  // form has five characters.
  if (length < enumeration_.minLength || length > enumeration_.maxLength) return;
  const auto priority = PriorityOfLevel(node->Level());
  if (node->Forms().Empty()) {
    enumeration_.maker(path + std::string(node->Tail()), priority, *enumeration_.result);
    return;
  }
  // All forms are offered, in their order and with the same priority.
  for (const std::string_view form : node->Forms()) enumeration_.maker(form, priority, *enumeration_.result);
}

void SearchContext::EnumerateUserBelow(const UserTrie::Node& node, std::size_t depth) {
  // A node's word is as long as its depth, and the words below it are longer.
  if (enumeration_.maxLength < depth) return;
  if (node.HoldsWord() && depth >= enumeration_.minLength && keyMap_.Matches(keys_, node.key)) {
    // User words are made by PlainMaker whatever maker the pass was given; the Utf8 passes leave
    // them out through withUserWords.
    PlainMaker(node.display, PriorityOfLevel(node.level), *enumeration_.result);
  }
  for (const auto& [letter, child] : node.children) EnumerateUserBelow(*child, depth + 1);
}

void SearchContext::ExactPassWith(std::vector<Candidate>& result, CandidateMaker maker, bool withUserWords) {
  // Candidates already in the list keep their place ahead of the new ones: only the part from here
  // on is sorted, and stably, so equal priorities stay in the order found. Repeats are then
  // removed over the whole list, where the earlier candidate stays.
  const std::size_t start = result.size();
  Enumerate(keys_.size(), keys_.size(), result, maker, withUserWords);
  std::stable_sort(result.begin() + static_cast<std::ptrdiff_t>(start), result.end(), CandidateByPriority);
  RemoveDuplicateCandidates(result);
}

void SearchContext::ExtendPassWith(std::size_t maxLength, std::size_t targetCount,
                                   std::vector<Candidate>& result, CandidateMaker maker, bool withUserWords) {
  // With three keys, a maximum of 8 and a target of 12, this takes lengths 4 to 8; the loop then
  // adds 9, 10 and so on, one at a time. With eight keys the first range, 9 to 8, is empty and the
  // loop starts at 9.
  Enumerate(keys_.size() + 1, maxLength, result, maker, withUserWords);
  // The target counts what the list held before as well. A length once begun is finished, so the
  // list can grow past the target, and it can stay short when the word limit is reached first.
  while (result.size() < targetCount && maxLength + 1 <= kMaxWordUnits) {
    ++maxLength;
    Enumerate(maxLength, maxLength, result, maker, withUserWords);
  }
}

void SearchContext::ExactPass(std::vector<Candidate>& result) { ExactPassWith(result, PlainMaker, true); }

void SearchContext::ExtendPass(std::size_t maxLength, std::size_t targetCount,
                               std::vector<Candidate>& result) {
  ExtendPassWith(maxLength, targetCount, result, PlainMaker, true);
}

void SearchContext::ExactPassUtf8(std::vector<Candidate>& result) { ExactPassWith(result, Utf8Maker, false); }

void SearchContext::ExtendPassUtf8(std::size_t maxLength, std::size_t targetCount,
                                   std::vector<Candidate>& result) {
  ExtendPassWith(maxLength, targetCount, result, Utf8Maker, false);
}
