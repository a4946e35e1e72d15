#pragma once
// One search of the typed keys with one letter table, over the dictionaries of its engine (which
// outlive it). The frontier holds the image entries and user-tree nodes the keys lead to; the
// passes then collect the words at or below the frontier, exactly as long as the keys or longer,
// and the next-word predictions that fit the keys.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"
#include "engine/api/recent_words.h"
#include "engine/core/key_map.h"
#include "engine/western/image_nodes.h"
#include "engine/western/user_trie.h"
#include "engine/western/western_dictionary.h"
#include "engine/western_search/candidate_makers.h"
#include "engine/western_search/image_walk_guard.h"

class SearchContext {
 public:
  struct ImageFrontierEntry {
    ImageEntry entry;
    // The letters of the entries from the root to this one, its own included.
    std::string path;
  };

  SearchContext(const WesternDictionary& dictionary, std::vector<KeyInput> keys, KeyMap keyMap);

  // Fills both frontiers from the keys: every image entry and user node reached by one letter of
  // each key (or an image leaf reached before the last key), each once.
  void BuildFrontier();
  // Keeps the image entries whose path `keep` accepts (the user words stay): longer words are then
  // searched below those alone.
  void KeepImageFrontier(const std::function<bool(std::string_view path)>& keep);

  // Appends the words at or below the frontier whose key form has min..max letters: each image
  // word through the maker (its forms in its place when it has any), and with `withUserWords` the
  // user words' display forms.
  void Enumerate(std::size_t minLength, std::size_t maxLength, std::vector<Candidate>& result,
                 CandidateMaker maker, bool withUserWords);

  // The words exactly as long as the keys, the appended ones ranked by priority; then the first of
  // each word in the whole list is kept.
  void ExactPass(std::vector<Candidate>& result);
  // The words of kMaxWordUnits letters or fewer that are longer than the keys: the window up to
  // maxLength, then one length more at a time while the list holds fewer than targetCount. The
  // words are appended as found.
  void ExtendPass(std::size_t maxLength, std::size_t targetCount, std::vector<Candidate>& result);
  // The same over UTF-8 images, without user words (the mixed engine).
  void ExactPassUtf8(std::vector<Candidate>& result);
  void ExtendPassUtf8(std::size_t maxLength, std::size_t targetCount, std::vector<Candidate>& result);

  // The next-word predictions that fit the keys, shortest first: those exactly as long as the keys
  // form the exact range, the rest the longer range. Null recent words predict nothing.
  void RecentPass(RecentWords* recent);
  // Appends the exact range ranked by priority (stable), then keeps the first of each word.
  void AddRecentExact(std::vector<Candidate>& result);
  // Appends the longer range ranked by priority, equal priorities shorter first, then keeps the
  // first of each word.
  void AddRecentLonger(std::vector<Candidate>& result);

  const WesternDictionary& Dictionary() const { return dictionary_; }
  const std::vector<KeyInput>& Keys() const { return keys_; }
  KeyMap& Map() { return keyMap_; }
  const std::vector<ImageFrontierEntry>& ImageFrontier() const { return imageFrontier_; }

 private:
  std::string LettersOfKey(std::size_t i) { return DistinctLettersOf(keyMap_, keys_[i]); }
  void WalkImage(const ImageEntry& entry, std::string& path);
  void WalkUserTrie(const UserTrie::Children& children, std::size_t keyIndex);
  void EnumerateImageBelow(const ImageEntry& entry, std::string& path);
  void EnumerateUserBelow(const UserTrie::Node& node, std::size_t depth);
  void OfferImageWord(const ImageEntry& entry, const std::string& path);
  void ExactPassWith(std::vector<Candidate>& result, CandidateMaker maker, bool withUserWords);
  void ExtendPassWith(std::size_t maxLength, std::size_t targetCount, std::vector<Candidate>& result,
                      CandidateMaker maker, bool withUserWords);

  const WesternDictionary& dictionary_;
  std::vector<KeyInput> keys_;
  KeyMap keyMap_;
  std::vector<ImageFrontierEntry> imageFrontier_;
  std::vector<const UserTrie::Node*> userFrontier_;

  // The enumeration under way: its bounds, maker and list.
  struct Enumeration {
    std::size_t minLength = 0;
    std::size_t maxLength = 0;
    CandidateMaker maker = nullptr;
    std::vector<Candidate>* result = nullptr;
  } enumeration_;
  VisitBudget visits_;

  std::vector<Candidate> recent_;
  std::size_t recentExactEnd_ = 0;
};
