/*
 * Reads an image back into source words and checks it in three ways. StructureCheck follows the
 * raw entries from the root and reports what is malformed. VerifyImage then compares the words the
 * walk yields with the expected ones, and looks up each expected word by its key, so that walk and
 * lookup are tested separately. Problems are gathered as text and not thrown, and an empty list
 * means that all checks passed.
 */
#include "tools/dictbuild/image_verifier.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/western/image_format.h"
#include "engine/western/image_lookup.h"
#include "engine/western/image_walk.h"

namespace {

// A missing block gives an empty list, so the word compares equal to one given without such
// entries.
std::vector<TaggedString> BlockEntries(const std::optional<TaggedBlock>& block) {
  std::vector<TaggedString> entries;
  if (!block) return entries;
  for (const TaggedText& entry : *block) entries.push_back({entry.tag, std::string(entry.text)});
  return entries;
}

// Undoes the builder's WriteWordNode: the stored value is split again into level and low bits. The
// key comes from the walk, since a node holds at most the tail of it.
SourceWord WordOfNode(std::string_view keyForm, const WordNode& node) {
  SourceWord word;
  word.key = keyForm;
  word.level = node.Level();
  word.lowBits = node.Value() & image_format::kLowValueMask;
  for (const std::string_view form : node.Forms()) word.forms.emplace_back(form);
  word.variants = BlockEntries(node.VariantBlock());
  word.continuations = BlockEntries(node.ContinuationBlock());
  return word;
}

// Serves one run: the problems are moved out at its end and the visited tables stay recorded. It
// keeps a reference, so the image must outlive it.
class StructureCheck {
 public:
  explicit StructureCheck(const ImageView& image) : image_(image) {}

  std::vector<std::string> Run() {
    const std::optional<ChildTable> root = RootTable(image_);
    if (!root) {
      Problem(0, "the root table is missing or its count is outside 1..127");
    } else {
      Table(*root, 0);
    }
    return std::move(problems_);
  }

 private:
  void Table(const ChildTable& table, std::size_t depth) {
    // Noting each table by its offset ends the descent at a second visit, so shared tables or a
    // cycle cannot make it run on.
    if (!tables_.insert(table.offset).second) {
      Problem(table.offset, "this table is reached from two entries");
      return;
    }
    // The depth is the number of letters before this table, 0 at the root. Words below it have at
    // least one letter more, so a table at the maximum length could only lead to words that are
    // too long.
    if (depth >= image_format::kMaxWordLength) {
      Problem(table.offset, "the path to this table is longer than any word");
      return;
    }
    for (int i = 0; i < table.count; ++i) {
      const ImageEntry entry = ReadEntry(image_, table, i);
      // Comparing with >= reports equal neighbours as well as descending ones.
      if (i > 0 && ReadEntry(image_, table, i - 1).key >= entry.key) {
        Problem(entry.offset, "the keys of the table are not ascending");
      }
      Entry(entry, depth);
    }
  }

  void Entry(const ImageEntry& entry, std::size_t depth) {
    if (!entry.HasChildTable() && !entry.HasWordNode()) Problem(entry.offset, "the entry leads nowhere");
    // Returns before anything is read at the target, while an entry that leads nowhere is reported
    // and still checked further.
    if (entry.target >= image_.Size()) {
      Problem(entry.offset, "the target lies beyond the image");
      return;
    }
    if (entry.HasWordNode()) {
      const std::optional<WordNode> node = WordNodeOf(image_, entry);
      if (!node) {
        // When an entry has a child table, its word ends at the path itself and further letters
        // lead into the table, so the builder writes such nodes without a tail.
        Problem(entry.offset, "the word node cannot be read inside the image");
      } else if (!entry.IsLeaf() && !node->Tail().empty()) {
        Problem(node->Offset(), "a word node with a tail below a child table cannot be found");
      }
    }
    if (entry.HasChildTable()) {
      const std::optional<ChildTable> children = ChildTableOf(image_, entry);
      if (!children) {
        Problem(entry.target, "the child table is missing or its count is outside 1..127");
      } else {
        Table(*children, depth + 1);
      }
    }
  }

  void Problem(std::size_t offset, std::string_view what) {
    problems_.push_back("offset " + std::to_string(offset) + ": " + std::string(what));
  }

  const ImageView& image_;
  std::set<std::size_t> tables_;
  std::vector<std::string> problems_;
};

}  // namespace

// Gives the words in the order of the walk, with keys and texts copied out of the image.
std::vector<SourceWord> ReadImageWords(const ImageView& image) {
  std::vector<SourceWord> words;
  ForEachImageWord(image, [&](std::string_view keyForm, const WordNode& node) {
    words.push_back(WordOfNode(keyForm, node));
  });
  return words;
}

std::vector<std::string> CheckImageStructure(const ImageView& image) { return StructureCheck(image).Run(); }

std::vector<std::string> VerifyImage(const ImageView& image, std::span<const SourceWord> expected) {
  std::vector<std::string> problems = CheckImageStructure(image);
  std::map<std::string, const SourceWord*> wanted;
  // If a key is given twice, emplace keeps the first word and the contents are compared with that
  // one.
  for (const SourceWord& word : expected) wanted.emplace(word.key, &word);
  std::set<std::string> seen;
  for (const SourceWord& found : ReadImageWords(image)) {
    const auto match = wanted.find(found.key);
    // The order of the tests matters: only expected keys enter the seen set, and a repeated word
    // is reported as such without its contents being compared again.
    if (match == wanted.end()) {
      problems.push_back("the image yields \"" + Printable(found.key) + "\", which was not given");
    } else if (!seen.insert(found.key).second) {
      problems.push_back("the image yields \"" + Printable(found.key) + "\" twice");
    } else if (!(*match->second == found)) {
      problems.push_back("the image holds \"" + Printable(found.key) + "\" with other contents than given");
    }
  }
  for (const SourceWord& word : expected) {
    if (!seen.contains(word.key))
      problems.push_back("the walk does not yield \"" + Printable(word.key) + "\"");
    // The lookup is compared by level only, as the walk above has compared the full contents. With
    // "a" changed from level 7 to 1, the message names both levels.
    const std::optional<WordNode> node = FindImageNode(image, word.key);
    if (!node) {
      problems.push_back("FindNode does not find \"" + Printable(word.key) + "\"");
    } else if (node->Level() != word.level) {
      problems.push_back("FindNode finds \"" + Printable(word.key) + "\" at level " +
                         std::to_string(node->Level()) + " instead of " + std::to_string(word.level));
    }
  }
  return problems;
}
