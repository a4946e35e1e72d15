/*
 * Reads a trie of words out of mapped bytes by following 24-bit file offsets, with 0 standing for
 * no link. The child, sibling and block walks test each target against Limit and against the place
 * it was linked from before they move to it, and the searches, Walk and ReachableEnd are built on
 * those walks. Two flags steer them: repairs_ decides whether a rejected link is also overwritten
 * in the bytes, and wholeFile_ whether Limit is the stored used size or the mapped size. So even a
 * call that looks like a plain lookup, such as HasChildren, can write while repairs are on.
 */
#include "engine/chinese/user_dictionary.h"

#include <algorithm>

#include "engine/chinese/chs_format.h"

namespace {

// Byte positions of the links within a node.
constexpr int kFirstChild = 2;
constexpr int kLastChild = 5;
constexpr int kNextSibling = 8;
constexpr int kParent = 11;
// The links take 3 bytes each after the 2 bytes of depth and code, so this last one ends the node
// at 17 bytes.
constexpr int kFirstBlock = 14;

// Two bytes a character, then a 3-byte link to the next block: at depth 2 the characters fill
// bytes 0 to 3 and the link 4 to 6, 7 in all. A block stores no length, so the depth must be that
// of the node owning it.
std::size_t BlockSize(int depth) { return 2 * static_cast<std::size_t>(depth) + 3; }

}  // namespace

std::uint32_t UserDictionary::Limit() const {
  // A 24-bit link reaches no further than 0xFFFFFF, so a larger mapping is capped there.
  if (wholeFile_) return static_cast<std::uint32_t>(std::min<std::size_t>(bytes_->Size(), 0xFFFFFF));
  // An unreadable used size counts as 0, and then no node fits.
  const std::uint32_t used = bytes_->U24(0).value_or(0);
  return static_cast<std::uint32_t>(std::min<std::size_t>(used, bytes_->Size()));
}

// Nodes are appended after their parents and earlier siblings, and blocks after their nodes and
// earlier blocks, so every valid link points past the whole node or block it leaves (a child, a
// sibling, a block) or before the whole of it (a parent): a link to its own node, which would make
// a walk loop, or into its bytes, whose writes would change both, is as damaged as one beyond the
// used size.
bool UserDictionary::NodeFits(std::uint32_t node) const {
  return node >= chs::kUserRoot && node + chs::kUserNodeSize <= Limit();
}

std::uint32_t UserDictionary::Link(std::uint32_t node, int field) const {
  return NodeFits(node) ? bytes_->U24(node + field).value_or(0) : 0;
}

// Const because it changes the mapped bytes, not the object. It does nothing while repairs are
// off, so the walks can ask for a mend without testing the flag.
void UserDictionary::SetLink(std::uint32_t node, int field, std::uint32_t value) const {
  if (repairs_ && NodeFits(node)) bytes_->WriteU24(node + field, value);
}

// The depth sits in the high bits of the node's first two bytes, the code in the low ones. A node
// that doesn't fit reads as depth 0, just as the root does, so a caller that must tell them apart
// asks NodeFits, as Walk does.
int UserDictionary::Depth(std::uint32_t node) const {
  return NodeFits(node) ? bytes_->U16(node).value_or(0) >> chs::kUserDepthShift : 0;
}

std::uint16_t UserDictionary::Code(std::uint32_t node) const {
  return NodeFits(node) ? bytes_->U16(node).value_or(0) & chs::kUserCodeMask : 0;
}

std::uint32_t UserDictionary::RootNode() const { return chs::kUserRoot; }

std::uint32_t UserDictionary::Parent(std::uint32_t node) const {
  const std::uint32_t parent = Link(node, kParent);
  // A sound node on the wrong level is rejected too. The bad link is only reported as 0 here;
  // FirstChild and NextSibling mend it, because they arrive from a side where the right parent is
  // known.
  if (parent == 0 || parent + chs::kUserNodeSize > node || !NodeFits(parent) ||
      Depth(parent) != Depth(node) - 1)
    return 0;
  return parent;
}

// The exact step in depth is what bounds the recursion of WalkNode and SurveyBelow.
bool UserDictionary::ValidChild(std::uint32_t node, std::uint32_t child) const {
  return child >= node + chs::kUserNodeSize && NodeFits(child) && Depth(child) == Depth(node) + 1;
}

std::uint32_t UserDictionary::FirstChild(std::uint32_t node) {
  const std::uint32_t child = Link(node, kFirstChild);
  if (child == 0) return 0;
  if (!ValidChild(node, child)) {
    SetLink(node, kFirstChild, 0);
    return 0;
  }
  // A parent link that is valid but names another node is left as it is.
  if (Parent(child) == 0) SetLink(child, kParent, node);
  return child;
}

std::uint32_t UserDictionary::NextSibling(std::uint32_t node) {
  const std::uint32_t sibling = Link(node, kNextSibling);
  if (sibling == 0) return 0;
  const std::uint32_t parent = Parent(node);
  if (sibling < node + chs::kUserNodeSize || !NodeFits(sibling) || Depth(sibling) != Depth(node)) {
    // This node now ends the chain, so the parent's last-child link moves back to it; siblings
    // further on are no longer reached.
    if (parent != 0) SetLink(parent, kLastChild, node);
    SetLink(node, kNextSibling, 0);
    return 0;
  }
  // The parent handed on is this node's own. FirstChild mends it at the head of the chain, so a
  // walk started there can pass it from sibling to sibling.
  if (Parent(sibling) == 0) SetLink(sibling, kParent, parent);
  return sibling;
}

std::uint32_t UserDictionary::LastChild(std::uint32_t node) {
  const std::uint32_t last = Link(node, kLastChild);
  if (last == 0) return 0;
  // A link that passes is returned without checking that the sibling chain reaches it; only a
  // rejected one costs a walk from the first child.
  if (ValidChild(node, last)) return last;
  std::uint32_t child = FirstChild(node);
  for (std::uint32_t next = child; next != 0; next = NextSibling(child)) child = next;
  SetLink(node, kLastChild, child);
  return child;
}

void UserDictionary::ForEachChild(std::uint32_t node, const std::function<void(std::uint32_t)>& visit) {
  // The next sibling is read after visit returns, so link changes made by visit are seen.
  for (std::uint32_t child = FirstChild(node); child != 0; child = NextSibling(child)) visit(child);
}

bool UserDictionary::HasChildren(std::uint32_t node) { return FirstChild(node) != 0; }

// Siblings aren't sorted by code, so the scan is linear, and of two with the same code only the
// first is found.
std::uint32_t UserDictionary::FindChild(std::uint32_t node, std::uint16_t code) {
  for (std::uint32_t child = FirstChild(node); child != 0; child = NextSibling(child)) {
    if (Code(child) == code) return child;
  }
  return 0;
}

void UserDictionary::Walk(std::uint32_t node, int minDepth, int maxDepth) {
  if (NodeFits(node)) WalkNode(node, minDepth, maxDepth);
}

// Parents come before their children. With minDepth 2 and maxDepth 3, depths 0 and 1 are passed
// through unvisited, 2 and 3 are visited, and nothing deeper is read.
void UserDictionary::WalkNode(std::uint32_t node, int minDepth, int maxDepth) {
  const int depth = Depth(node);
  if (depth >= minDepth && depth <= maxDepth) VisitFirstEntry(node);
  if (depth >= maxDepth) return;
  ForEachChild(node, [&](std::uint32_t child) { WalkNode(child, minDepth, maxDepth); });
}

void UserDictionary::ChildrenInRanges(std::vector<std::uint32_t>& out, std::uint32_t node,
                                      const SyllableRange* ranges, int count) {
  SearchInitials(node, ranges, count, [&](std::uint32_t child) { out.push_back(child); });
}

void UserDictionary::SearchInitials(std::uint32_t node, const SyllableRange* ranges, int count,
                                    const std::function<void(std::uint32_t child)>& step) {
  ForEachChild(node, [&](std::uint32_t child) {
    const std::uint16_t code = Code(child);
    // A child is taken once even when several ranges hold its code, and a negative count means no
    // ranges.
    if (std::any_of(ranges, ranges + std::max(count, 0),
                    [code](const SyllableRange& r) { return r.Holds(code); })) {
      step(child);
    }
  });
}

bool UserDictionary::ValidateWordBlock(std::uint32_t block, std::uint32_t previous, int depth) const {
  if (depth <= 0 || depth > chs::kMaxWordLength) return false;
  // 0 is the regular end of a chain, so it passes and callers test for it themselves.
  if (block == 0) return true;
  if (block <= previous || block + BlockSize(depth) > Limit()) return false;
  const std::u16string characters = BlockCharacters(block, depth);
  // A zero first character is allowed only when all the others are zero too, the mark of a deleted
  // block.
  if (characters[0] == 0 && !IsDeleted(characters)) return false;
  const std::uint32_t next = bytes_->U24(block + 2 * depth).value_or(0);
  // A block at 100 of depth 2 must link to 107 or later. One whose own next link is out of range
  // is rejected whole, not just cut after its characters.
  return next == 0 || (next >= block + BlockSize(depth) && next <= Limit());
}

std::u16string UserDictionary::BlockCharacters(std::uint32_t block, int depth) const {
  std::u16string characters;
  for (int i = 0; i < depth; ++i) characters.push_back(bytes_->U16(block + 2 * i).value_or(0));
  return characters;
}

bool UserDictionary::IsDeleted(std::u16string_view characters) {
  return std::all_of(characters.begin(), characters.end(), [](char16_t c) { return c == 0; });
}

// Writes even while repairs are off, so the caller must know that the file may be changed.
void UserDictionary::DeleteBlock(std::uint32_t block, int depth) const {
  for (int i = 0; i < depth; ++i) bytes_->WriteU16(block + 2 * i, 0);
}

std::uint32_t UserDictionary::FirstWordEntry(std::uint32_t node) {
  const std::uint32_t block = Link(node, kFirstBlock);
  if (block == 0) return 0;
  // The node's last byte is node + 16, so the earliest block accepted starts at node + 17. Depth 0
  // is refused, so the root can own no words.
  if (!ValidateWordBlock(block, node + chs::kUserNodeSize - 1, Depth(node))) {
    SetLink(node, kFirstBlock, 0);
    return 0;
  }
  return block;
}

void UserDictionary::ForEachBlock(std::uint32_t node, const std::function<bool(std::uint32_t block)>& visit) {
  const int depth = Depth(node);
  for (std::uint32_t block = FirstWordEntry(node); block != 0;) {
    if (!visit(block)) return;
    const std::uint32_t link = block + 2 * depth;
    // Read after visit, and checked before the step, so visit is given only validated blocks. A
    // next of 0 passes the check and ends the loop.
    const std::uint32_t next = bytes_->U24(link).value_or(0);
    if (!ValidateWordBlock(next, block + static_cast<std::uint32_t>(BlockSize(depth)) - 1, depth)) {
      if (repairs_) bytes_->WriteU24(link, 0);
      return;
    }
    block = next;
  }
}

// A damaged file may link one node from several places: each is surveyed once.
void UserDictionary::SurveyBelow(std::uint32_t node, std::vector<bool>& seen, std::uint32_t& end) {
  if (seen[node]) return;
  seen[node] = true;
  end = std::max(end, node + static_cast<std::uint32_t>(chs::kUserNodeSize));
  const int depth = Depth(node);
  if (depth > 0) {
    ForEachBlock(node, [&](std::uint32_t block) {
      end = std::max(end, block + static_cast<std::uint32_t>(BlockSize(depth)));
      return true;
    });
  }
  ForEachChild(node, [&](std::uint32_t child) { SurveyBelow(child, seen, end); });
}

std::uint32_t UserDictionary::ReachableEnd() {
  const bool repairs = repairs_;
  repairs_ = false;
  // Must be set before seen is sized: Limit then gives the mapped size, and seen needs a flag for
  // every offset a node may have in this mode.
  wholeFile_ = true;
  std::vector<bool> seen(Limit());
  std::uint32_t end = chs::kUserHeaderSize;
  if (NodeFits(RootNode())) SurveyBelow(RootNode(), seen, end);
  wholeFile_ = false;
  repairs_ = repairs;
  return end;
}

CompactString UserDictionary::FirstWord(std::uint32_t node) {
  const int depth = Depth(node);
  std::u16string word;
  ForEachBlock(node, [&](std::uint32_t block) {
    std::u16string characters = BlockCharacters(block, depth);
    // Returning true moves on past a deleted block. When no live block is left the word stays
    // empty, and so does the result.
    if (IsDeleted(characters)) return true;
    word = std::move(characters);
    return false;
  });
  return CompactString(word.data(), word.size());
}
