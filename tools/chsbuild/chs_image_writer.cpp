/*
 * Turns a finished ChsModel into one byte vector. The words first go into an in-memory trie keyed
 * by their syllable paths, and a recursive pass then appends each node to the shared buffer. The
 * syllable and character tables follow, in that order, because the header needs the offsets at
 * which they begin. Offsets count from the start of the image and are written back into reserved
 * three-byte slots once their targets have a position.
 */
#include "tools/chsbuild/chs_image_writer.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/word_order.h"

namespace {

// Depth is the number of syllable codes from the root, so it is also the number of characters in
// each word stored here. The root has depth 0 and code 0.
struct TrieNode {
  std::uint16_t code = 0;
  int depth = 0;
  std::vector<WordEntry> entries;
  std::map<std::uint16_t, std::unique_ptr<TrieNode>> children;

  // A node without children keeps its count in byte 2, which holds up to 256 entries.
  bool Leaf() const {
    return depth > 0 && children.empty() && !entries.empty() && entries.size() <= chs::kMaxLeafEntries;
  }
  std::size_t HeaderSize() const { return Leaf() ? 4 : 4 + 3 * children.size(); }
  std::size_t Size() const {
    return HeaderSize() + entries.size() * (1 + 2 * static_cast<std::size_t>(depth));
  }
};

class Writer {
 public:
  explicit Writer(const ChsModel& model) : model_(model) {}

  std::vector<std::uint8_t> Write() {
    TrieNode root;
    for (const ModelWord& word : model_.words) Insert(root, word);
    // Reserves the header before the trie, so that the positions recorded by the passes below are
    // already offsets into the final image.
    bytes_.resize(chs::kHeaderSize);
    WriteNode(root);
    const std::size_t a = bytes_.size();
    WriteSyllables();
    const std::size_t b = bytes_.size();
    WriteCharacters();
    // Checked on the end of the character block, not just its start: for a position within 24
    // bits, b plus the code-point table's offset must stay below 1 << 24. The syllable offset a is
    // smaller than b, so it is covered too.
    if (b + chs::kCodePointTableOffset >= 1u << 24) throw std::runtime_error("the image passes 16 MiB");
    PutU24(0, static_cast<std::uint32_t>(a));
    PutU24(3, static_cast<std::uint32_t>(b));
    // Moves the buffer out, so a Writer serves for one call of Write.
    return std::move(bytes_);
  }

 private:
  void Insert(TrieNode& root, const ModelWord& word) {
    TrieNode* node = &root;
    for (const std::uint16_t code : word.path) {
      // The map keeps children sorted by code, which fixes the order of both the child table and
      // the subtrees.
      auto& child = node->children[code];
      if (!child) {
        child = std::make_unique<TrieNode>();
        child->code = code;
        child->depth = node->depth + 1;
      }
      node = child.get();
    }
    node->entries.push_back({chs::Priority(word.level, word.useCount), word.word});
  }

  void Append8(std::uint8_t value) { bytes_.push_back(value); }
  void Append16(std::uint16_t value) {
    Append8(static_cast<std::uint8_t>(value));
    Append8(static_cast<std::uint8_t>(value >> 8));
  }
  void PutU24(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 3; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  // Pre-order: a node, its child table, its words, then its subtrees; the table is filled in as the
  // children are placed. Every node's first byte has its top bit set, which ends the list before it.
  void WriteNode(TrieNode& node) {
    // Kept as an index because the buffer may reallocate while the node and its subtrees are
    // appended.
    const std::size_t offset = bytes_.size();
    const std::size_t firstGroup = OrderWordEntries(node.depth, node.entries);
    const std::uint16_t w =
        static_cast<std::uint16_t>(0x8000 | node.depth << chs::kSystemDepthShift | node.code);
    // High byte first, unlike the other numbers here, so that the marker bit 0x8000 lands in the
    // node's first byte.
    Append8(static_cast<std::uint8_t>(w >> 8));
    Append8(static_cast<std::uint8_t>(w));
    const std::uint8_t group = node.depth >= 2 ? GroupByte(0, firstGroup) : 0;
    if (node.Leaf()) {
      // Stored less one, so 1 to 256 entries fit a byte: 256 is written as 255.
      Append8(static_cast<std::uint8_t>(node.entries.size() - 1));
      Append8(static_cast<std::uint8_t>(chs::kLeafFlag | group));
    } else {
      // The length counts one slot more than the children. With 2 children it is 9, and the words
      // begin at offset + 1 + 9, just past the 4 + 6 header bytes.
      const std::size_t tableLength = 3 * (node.children.size() + 1);
      if (node.depth <= 1) {
        // The limit keeps the top bit of the fourth byte clear. It allows 10,921 children, whose
        // length is 32,766.
        if (tableLength > 0x7FFF)
          throw std::runtime_error("a node has more children than its table can hold");
        Append16(static_cast<std::uint16_t>(tableLength));
      } else {
        // One byte is enough because FitNodeLimits holds these nodes to 84 children: 3 * 85 = 255.
        Append8(static_cast<std::uint8_t>(tableLength));
        Append8(group);
      }
      bytes_.resize(bytes_.size() + 3 * node.children.size());
    }
    for (const WordEntry& entry : node.entries) {
      Append8(entry.priority);
      // No length is stored with the word. An entry takes 1 + 2 * depth bytes, so the characters
      // must match the node's depth.
      for (const char16_t c : entry.characters) Append16(c);
    }
    std::size_t slot = offset + 4;
    for (auto& [code, child] : node.children) {
      if (bytes_.size() >= 1u << 24) throw std::runtime_error("the word trie passes 16 MiB");
      // A child's position depends on the full size of the subtrees before it, so it is known only
      // now.
      PutU24(slot, static_cast<std::uint32_t>(bytes_.size()));
      slot += 3;
      WriteNode(*child);
    }
  }

  void WriteSyllables() {
    const std::size_t count = model_.syllables.size();
    // The top bit also ends the word list of the last node.
    Append8(static_cast<std::uint8_t>(0x80 | count >> 8));
    Append8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& letters = model_.syllables[i];
      Append8(static_cast<std::uint8_t>(letters.size()));
      // Letters are padded with zeros and unused vague slots are written as zeros, so every
      // syllable record has the same size.
      for (std::size_t k = 0; k < chs::kMaxSyllableLetters; ++k) {
        Append8(k < letters.size() ? static_cast<std::uint8_t>(letters[k]) : 0);
      }
      for (int slot = 0; slot < chs::kVagueSlots; ++slot) {
        const bool present = static_cast<std::size_t>(slot) < model_.vague[i].size();
        Append8(present ? 1 : 0);
        Append16(present ? model_.vague[i][slot] : 0);
      }
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      // First above last marks a letter without syllables. Sorted syllables make each range
      // contiguous: with "", a, ai, ba the ranges are 1 to 2 for a, 3 to 3 for b and 1 to 0 for c.
      std::uint16_t first = 1;
      std::uint16_t last = 0;
      for (std::size_t i = 1; i < count; ++i) {
        if (model_.syllables[i][0] != letter) continue;
        if (first > last) first = static_cast<std::uint16_t>(i);
        last = static_cast<std::uint16_t>(i);
      }
      Append16(first);
      Append16(last);
    }
  }

  void WriteCharacters() {
    const std::size_t b = bytes_.size();
    Append16(static_cast<std::uint16_t>(model_.readings.size()));
    for (std::size_t i = 0; i < model_.readings.size(); ++i) {
      for (std::size_t k = 0; k < chs::kStrokeBytes; ++k)
        Append8(static_cast<std::uint8_t>(model_.strokes[i] >> (8 * k)));
      for (const std::uint16_t reading : model_.readings[i]) Append16(reading);
    }
    // Pads with zeros up to the table's fixed distance from b; the character records must end
    // before that point.
    bytes_.resize(b + chs::kCodePointTableOffset, 0);
    // Latin letters read as the one-letter syllables (a, e, o...) where there are such.
    for (std::size_t c = 0; c < chs::kCodePointCount; ++c) {
      const bool letter = c >= 'a' && c <= 'z';
      // SyllableIndex gives 0 for a letter that is no syllable, the same value as for code points
      // that aren't letters.
      Append16(letter ? model_.SyllableIndex(std::string(1, static_cast<char>(c))) : 0);
    }
  }

  const ChsModel& model_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> WriteChsImage(const ChsModel& model) { return Writer(model).Write(); }
