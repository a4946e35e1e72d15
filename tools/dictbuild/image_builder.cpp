/*
 * Collects the words in a trie keyed by letter, then writes it out depth first as one byte vector.
 * BuildImage checks and inserts each word and counts the words under every node it passes;
 * ImageWriter uses those counts to end a branch in a leaf as soon as one word is left. Tables are
 * reserved before their subtrees are written and filled in as each target becomes known. Any limit
 * that is exceeded throws ImageBuildError, so no partial image is returned.
 */
#include "tools/dictbuild/image_builder.h"

#include <map>
#include <memory>
#include <string>

#include "engine/western/image_format.h"

using namespace image_format;

namespace {

// The map keeps the letters in ascending byte order, which gives the sorted tables and makes the
// image independent of the input order. The word pointers refer to the caller's span and own
// nothing.
struct TrieNode {
  const SourceWord* word = nullptr;
  std::size_t wordsBelow = 0;  // this node's word included
  std::map<std::uint8_t, std::unique_ptr<TrieNode>> children;
};

std::string Quoted(std::string_view word) { return "\"" + Printable(word) + "\""; }

class ImageWriter {
 public:
  // Good for one call per writer, since the bytes are moved out.
  std::vector<std::uint8_t> Write(const TrieNode& root) {
    WriteTableBelow(root, "");
    return std::move(bytes_);
  }

 private:
  // The table of node's children, node's own word node, then each child's target in key order.
  void WriteTableBelow(const TrieNode& node, const std::string& path) {
    if (node.children.size() > static_cast<std::size_t>(kMaxTableCount)) {
      throw ImageBuildError(std::to_string(node.children.size()) + " different letters follow " +
                            Quoted(path) + "; a table holds at most " + std::to_string(kMaxTableCount));
    }
    // Positions are kept as offsets, not pointers, because the vector reallocates while the
    // subtrees are appended.
    const std::size_t table = bytes_.size();
    bytes_.push_back(static_cast<std::uint8_t>(node.children.size()));
    bytes_.resize(bytes_.size() + kEntrySize * node.children.size());
    // The node comes directly behind the table because an entry with both flags stores only one
    // target, that of the table.
    if (node.word) WriteWordNode(*node.word, "");
    std::size_t entry = table + kTableHeaderSize;
    for (const auto& [letter, child] : node.children) {
      WriteEntryTarget(entry, letter, *child, path + static_cast<char>(letter));
      entry += kEntrySize;
    }
  }

  // The path already includes this entry's letter, so a leaf's tail is the rest of the key: for
  // "hello" at path "hell" it is "o".
  void WriteEntryTarget(std::size_t entry, std::uint8_t letter, const TrieNode& child,
                        const std::string& path) {
    const std::size_t target = bytes_.size();
    if (child.wordsBelow == 1) {
      const SourceWord& word = SoleWord(child);
      WriteEntry(entry, letter, kEntryHasWordNode, target, word.key);
      WriteWordNode(word, std::string_view(word.key).substr(path.size()));
      return;
    }
    WriteEntry(entry, letter, kEntryHasChildTable | (child.word ? kEntryHasWordNode : 0), target, path);
    WriteTableBelow(child, path);
  }

  // Needs a node with exactly one word below it; the first child is then the only way down.
  static const SourceWord& SoleWord(const TrieNode& node) {
    const TrieNode* at = &node;
    while (!at->word) at = at->children.begin()->second.get();
    return *at->word;
  }

  void WriteEntry(std::size_t entry, std::uint8_t letter, std::uint8_t flags, std::size_t target,
                  std::string_view word) {
    const std::size_t distance = target - entry;
    if (distance > kMaxTargetOffset) {
      throw ImageBuildError("the image grows beyond the 22-bit reach of an entry at " + Quoted(word) + " (" +
                            std::to_string(distance) + " bytes ahead)");
    }
    bytes_[entry] = letter;
    // The distance is counted from the entry itself. Its top six bits share this byte with the
    // flags and the low sixteen follow, low byte first: 0x12345 gives 1 above the flags, then 0x45
    // and 0x23.
    bytes_[entry + 1] = static_cast<std::uint8_t>(flags | ((distance >> 16) << kEntryOffsetHighShift));
    bytes_[entry + 2] = static_cast<std::uint8_t>(distance & 0xFF);
    bytes_[entry + 3] = static_cast<std::uint8_t>((distance >> 8) & 0xFF);
  }

  // The parts have a fixed order: value, flags, tail, forms, variants, next words. The flags must
  // match what is written, as absent parts leave no bytes.
  void WriteWordNode(const SourceWord& word, std::string_view tail) {
    const auto value = static_cast<std::uint16_t>((word.level << kLevelShift) | word.lowBits);
    std::uint8_t flags = static_cast<std::uint8_t>(word.forms.size() << kFormCountShift);
    if (!tail.empty()) flags |= kNodeHasTail;
    if (!word.variants.empty()) flags |= kNodeVariantsWritten;
    if (!word.continuations.empty()) flags |= kNodeHasContinuations;
    PutU16(value);
    bytes_.push_back(flags);
    if (!tail.empty()) PutString(tail);
    for (const std::string& form : word.forms) PutString(form);
    if (!word.variants.empty()) PutBlock(word.variants, word.key, "variant");
    if (!word.continuations.empty()) PutBlock(word.continuations, word.key, "next-word");
  }

  void PutBlock(const std::vector<TaggedString>& entries, std::string_view word, std::string_view what) {
    const std::size_t start = bytes_.size();
    // Holds the place of the length, which is known only after the entries and counts these two
    // bytes as well.
    PutU16(0);
    for (const TaggedString& entry : entries) {
      bytes_.push_back(entry.tag);
      PutString(entry.text);
    }
    const std::size_t length = bytes_.size() - start;
    if (length > kMaxBlockSize) {
      throw ImageBuildError("the " + std::string(what) + " block of " + Quoted(word) + " needs " +
                            std::to_string(length) + " bytes, more than " + std::to_string(kMaxBlockSize));
    }
    bytes_[start] = static_cast<std::uint8_t>(length & 0xFF);
    bytes_[start + 1] = static_cast<std::uint8_t>(length >> 8);
  }

  void PutU16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }

  void PutString(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> BuildImage(std::span<const SourceWord> words) {
  if (words.empty()) throw ImageBuildError("no words: an image needs at least one");
  TrieNode root;
  for (const SourceWord& word : words) {
    if (std::optional<std::string> problem = CheckSourceWord(word)) {
      throw ImageBuildError("the word " + Quoted(word.key) + " cannot be stored: " + *problem);
    }
    TrieNode* node = &root;
    ++node->wordsBelow;
    for (const char letter : word.key) {
      // The cast keeps letters from 0x80 up positive, so they sort after ASCII even where char is
      // signed.
      std::unique_ptr<TrieNode>& child = node->children[static_cast<std::uint8_t>(letter)];
      if (!child) child = std::make_unique<TrieNode>();
      node = child.get();
      ++node->wordsBelow;
    }
    if (node->word) throw ImageBuildError("the word " + Quoted(word.key) + " is given twice");
    node->word = &word;
  }
  return ImageWriter().Write(root);
}
