#pragma once
// The user's own words in memory: a tree with one level per letter, each level ordered by the
// letter as a signed byte (so letters 128..255 come before 0..127). A node holds the lower-cased
// word ending there (its key) and the word as the user wrote it (its display form), both in
// dictionary coding. Nodes never move once made, so searches may keep their addresses.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class UserTrie {
 public:
  struct Node;
  using Children = std::map<std::int8_t, std::unique_ptr<Node>>;
  struct Node {
    std::string key;  // empty when no word ends here (or it was deleted)
    std::string display;
    int level = 0;
    Children children;

    bool HoldsWord() const { return !key.empty(); }
  };

  // The node of the word; it must hold exactly that key. An empty word finds nothing.
  Node* Find(std::string_view word);
  const Node* Find(std::string_view word) const;

  // Creates the missing nodes along the key and sets the last one's key, display and level (a
  // word already there is overwritten), the level clamped to 0..7. An empty key inserts nothing.
  void Insert(std::string_view key, std::string_view display, int level);

  // Empties the word's key and display; the node itself stays. False when the word is not there.
  bool Remove(std::string_view word);

  // Empties every word; the nodes stay, as for Remove.
  void RemoveAll();

  // Every node holding a word, in tree order: a node before its children, children in map order.
  void ForEachWord(const std::function<void(const Node&)>& visit) const;

  const Children& FirstLevel() const { return root_.children; }

 private:
  Node root_;
};
