/*
 * Stores words as paths of nodes below root_, one map step for each letter. Insert makes nodes,
 * while removal only empties strings, so the tree does not shrink and addresses from Find hold as
 * long as the trie does.
 */
#include "engine/western/user_trie.h"

#include "engine/western/image_format.h"

namespace {

// Byte 0xE9 becomes -23 and so sorts before 'a', which is 97.
std::int8_t LetterKey(char letter) { return static_cast<std::int8_t>(letter); }

void VisitBelow(const UserTrie::Node& node, const std::function<void(const UserTrie::Node&)>& visit) {
  for (const auto& [letter, child] : node.children) {
    // A node without a word is skipped, but its children are still walked, since longer words may
    // hang below it.
    if (child->HoldsWord()) visit(*child);
    VisitBelow(*child, visit);
  }
}

}  // namespace

const UserTrie::Node* UserTrie::Find(std::string_view word) const {
  if (word.empty()) return nullptr;
  const Node* node = &root_;
  for (const char letter : word) {
    const auto child = node->children.find(LetterKey(letter));
    if (child == node->children.end()) return nullptr;
    node = child->second.get();
  }
  // The path may end at a node that is only a step to longer words, or whose word was removed. Its
  // key is empty then and does not match.
  return node->key == word ? node : nullptr;
}

UserTrie::Node* UserTrie::Find(std::string_view word) {
  return const_cast<Node*>(static_cast<const UserTrie&>(*this).Find(word));
}

void UserTrie::Insert(std::string_view key, std::string_view display, int level) {
  if (key.empty()) return;
  Node* node = &root_;
  for (const char letter : key) {
    // A new letter gets a null pointer in the map; the reference lets the next line fill that
    // slot.
    std::unique_ptr<Node>& child = node->children[LetterKey(letter)];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
  }
  node->key = key;
  node->display = display;
  node->level = image_format::ClampLevel(level);
}

bool UserTrie::Remove(std::string_view word) {
  Node* node = Find(word);
  if (!node) return false;
  node->key.clear();
  node->display.clear();
  return true;
}

namespace {
void EmptyBelow(UserTrie::Node& node) {
  node.key.clear();
  node.display.clear();
  for (auto& [letter, child] : node.children) EmptyBelow(*child);
}
}  // namespace

void UserTrie::RemoveAll() { EmptyBelow(root_); }

void UserTrie::ForEachWord(const std::function<void(const Node&)>& visit) const { VisitBelow(root_, visit); }
