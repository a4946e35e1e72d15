/*
 * Walks the image's child tables one byte of the word at a time, then compares what is left of the
 * word with the tail of the node reached. The variant search and both level changes start from
 * that same walk, so they accept exactly the words it finds. Levels are written straight into the
 * image bytes: a later lookup sees the new level, while a WordNode read earlier keeps its old
 * value.
 */
#include "engine/western/image_lookup.h"

#include "engine/western/image_format.h"

using namespace image_format;

std::optional<WordNode> FindImageNode(const ImageView& image, std::string_view word, std::string* path,
                                      int* depth) {
  std::optional<ChildTable> table = RootTable(image);
  std::optional<ImageEntry> last;
  std::size_t entries = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!table) return std::nullopt;
    last = FindChildEntry(image, *table, static_cast<std::uint8_t>(word[i]));
    if (!last) return std::nullopt;
    ++entries;
    // An entry with both a child table and a word node must lead on to the table while letters
    // remain; its own node counts only if the word ends here.
    if (last->HasChildTable()) {
      table = ChildTableOf(image, *last);
      if (!table) return std::nullopt;
    } else if (last->HasWordNode()) {
      break;
    } else {
      return std::nullopt;
    }
  }
  // Set before the final comparison, so a caller can get a depth even when the result is none.
  if (depth) *depth = static_cast<int>(entries);
  // Only an empty word gets here without an entry.
  if (!last) return std::nullopt;
  std::optional<WordNode> node = WordNodeOf(image, *last);
  if (!node) return std::nullopt;
  // Every key walked equals its letter, so the path is the word's first letters.
  const std::string_view walked = word.substr(0, entries);
  if (path) *path = walked;
  // With path "hell" and tail "o", "hello" leaves "o" and matches, while "hellos" leaves "os" and
  // does not.
  if (word.substr(entries) != node->Tail()) return std::nullopt;
  return node;
}

std::string_view FindImageVariant(const ImageView& image, std::string_view word, std::uint8_t mode) {
  const std::optional<WordNode> node = FindImageNode(image, word);
  if (!node) return {};
  const std::optional<TaggedBlock> variants = node->VariantBlock();
  if (!variants) return {};
  for (const TaggedText& entry : *variants) {
    if (entry.tag == mode) return entry.text;
  }
  return {};
}

namespace {

void WriteLevel(const ImageView& image, const WordNode& node, int level) {
  // Level 5 over low bits 0x1234 gives 0xA000 | 0x1234 = 0xB234. The level must already be 0..7,
  // or its upper bits are lost in the cast.
  const auto value = static_cast<std::uint16_t>((level << kLevelShift) | (node.Value() & kLowValueMask));
  image.WriteU16(node.Offset(), value);
}

}  // namespace

bool PromoteImageLevel(const ImageView& image, std::string_view word) {
  const std::optional<WordNode> node = FindImageNode(image, word);
  if (!node) return false;
  const int level = node->Level();
  if (level > 1) return false;
  WriteLevel(image, *node, level == 0 ? 1 : 3);
  return true;
}

bool SetImageLevel(const ImageView& image, std::string_view word, int level) {
  const std::optional<WordNode> node = FindImageNode(image, word);
  if (!node) return false;
  WriteLevel(image, *node, ClampLevel(level));
  return true;
}
