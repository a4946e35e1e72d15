/*
 * Turns offsets in the image into tables, entries and word nodes, checking bounds on the way. A
 * lookup goes from RootTable through FindChildEntry and ChildTableOf, level by level, and ends in
 * WordNodeOf. WordNode::Read then measures every string and block once, and the form and block
 * iterators stay within the ranges it recorded. ReadEntry makes no check of its own and relies on
 * a table that came from ReadChildTable; an entry's target is checked only when something is read
 * there.
 */
#include "engine/western/image_nodes.h"

#include "engine/western/image_format.h"

using namespace image_format;

std::size_t ChildTable::EntryOffset(int index) const {
  // A table at 25 with two entries has them at 26 and 30 and ends at 34.
  return offset + kTableHeaderSize + kEntrySize * static_cast<std::size_t>(index);
}

std::size_t ChildTable::End() const { return EntryOffset(count); }

bool ImageEntry::HasChildTable() const { return (flags & kEntryHasChildTable) != 0; }
bool ImageEntry::HasWordNode() const { return (flags & kEntryHasWordNode) != 0; }

std::optional<ChildTable> ReadChildTable(const ImageView& image, std::size_t offset) {
  const std::optional<std::uint8_t> countByte = image.Byte(offset);
  if (!countByte) return std::nullopt;
  // Read as signed, bytes from 0x80 up turn negative and fall under the same refusal as 0.
  const int count = static_cast<std::int8_t>(*countByte);
  if (count < 1) return std::nullopt;
  const ChildTable table{offset, count};
  // This one check covers all entries, which is what lets ReadEntry skip its own.
  if (table.End() > image.Size()) return std::nullopt;
  return table;
}

std::optional<ChildTable> RootTable(const ImageView& image) {
  return ReadChildTable(image, kRootTableOffset);
}

ImageEntry ReadEntry(const ImageView& image, const ChildTable& table, int index) {
  const std::size_t at = table.EntryOffset(index);
  const std::uint8_t* bytes = image.Base() + at;
  // Flags 0x06 with the bytes 0x34 0x12 give (1 << 16) | 0x1234 = 0x11234. The distance counts
  // from the entry's own first byte, not from the table.
  const std::uint32_t distance = bytes[2] | (bytes[3] << 8) | ((bytes[1] >> kEntryOffsetHighShift) << 16);
  return ImageEntry{at, bytes[0], bytes[1], at + distance};
}

std::optional<ImageEntry> FindChildEntry(const ImageView& image, const ChildTable& table,
                                         std::uint8_t letter) {
  // Relies on ascending keys. In a damaged, unsorted table a key may be missed, but the range
  // still shrinks each round and the search ends.
  int low = 0;
  int high = table.count - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const ImageEntry entry = ReadEntry(image, table, middle);
    if (entry.key == letter) return entry;
    if (entry.key < letter) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return std::nullopt;
}

std::optional<ChildTable> ChildTableOf(const ImageView& image, const ImageEntry& entry) {
  if (!entry.HasChildTable()) return std::nullopt;
  return ReadChildTable(image, entry.target);
}

namespace {

// Every entry's target lies inside the file and the keys ascend; the entries' own child tables
// are checked the same way while levels remain.
bool TableAddsUp(const ImageView& image, const ChildTable& table, int levels) {
  // Starting at -1 lets a first key of 0 pass; from then on an equal key is refused like a smaller
  // one.
  int previousKey = -1;
  for (int index = 0; index < table.count; ++index) {
    const ImageEntry entry = ReadEntry(image, table, index);
    if (entry.key <= previousKey ||
        ((entry.HasChildTable() || entry.HasWordNode()) && entry.target >= image.Size()))
      return false;
    previousKey = entry.key;
    // The levels left bound the recursion, so tables that point back to each other cannot keep it
    // going.
    if (levels == 0 || !entry.HasChildTable()) continue;
    const std::optional<ChildTable> child = ChildTableOf(image, entry);
    if (!child || !TableAddsUp(image, *child, levels - 1)) return false;
  }
  return true;
}

}  // namespace

bool ImageTablesAddUp(const ImageView& image) {
  const std::optional<ChildTable> root = RootTable(image);
  // With one level left, the root's entries and those of its child tables are checked, and nothing
  // deeper.
  return root && TableAddsUp(image, *root, 1);
}

std::optional<WordNode> WordNodeOf(const ImageView& image, const ImageEntry& entry) {
  if (!entry.HasWordNode()) return std::nullopt;
  if (!entry.HasChildTable()) return WordNode::Read(image, entry.target);
  // The target is the child table here, so the node can be found only once the table's count gives
  // its end.
  const std::optional<ChildTable> table = ReadChildTable(image, entry.target);
  if (!table) return std::nullopt;
  return WordNode::Read(image, table->End());
}

namespace {

// The block at offset: its length must cover its own header and stay inside the image.
std::optional<std::size_t> BlockLength(const ImageView& image, std::size_t offset) {
  const std::optional<std::uint16_t> length = image.U16(offset);
  // The length was read, so at least two bytes follow the offset and the subtraction cannot wrap.
  if (!length || *length < kBlockHeaderSize || *length > image.Size() - offset) return std::nullopt;
  return *length;
}

}  // namespace

std::optional<WordNode> WordNode::Read(const ImageView& image, std::size_t offset) {
  WordNode node(image, offset);
  const std::optional<std::uint16_t> value = image.U16(offset);
  const std::optional<std::uint8_t> flags = image.Byte(offset + 2);
  if (!value || !flags) return std::nullopt;
  node.value_ = *value;
  node.flags_ = *flags;
  // From here position passes over the tail, forms, variants and continuations in stored order. No
  // part has a stored offset, so each start is known only from the end of the one before, and one
  // bad part refuses the node.
  std::size_t position = offset + kWordNodeHeaderSize;
  if (node.flags_ & kNodeHasTail) {
    const std::optional<std::string_view> tail = image.String(position, image.Size());
    if (!tail) return std::nullopt;
    node.tail_ = *tail;
    position += tail->size() + 1;
  }
  node.formsOffset_ = position;
  // Flags 0x83 mean a tail, (0x83 >> 1) & 0x0F = 1 form, and a continuation block.
  node.formCount_ = (node.flags_ >> kFormCountShift) & kFormCountMask;
  for (int i = 0; i < node.formCount_; ++i) {
    const std::optional<std::string_view> form = image.String(position, image.Size());
    if (!form) return std::nullopt;
    position += form->size() + 1;
  }
  node.formsEnd_ = position;
  // The block the flag announces, at position; false when it does not fit the image.
  const auto readBlock = [&](std::uint8_t flag, std::size_t& offset, std::size_t& length) {
    // An unannounced block keeps length 0, which the accessors take as none; a real block is at
    // least 2 long, so the two cannot be confused.
    if (!(node.flags_ & flag)) return true;
    const std::optional<std::size_t> blockLength = BlockLength(image, position);
    if (!blockLength) return false;
    offset = position;
    length = *blockLength;
    position += *blockLength;
    return true;
  };
  if (!readBlock(kNodeHasVariants, node.variantOffset_, node.variantLength_) ||
      !readBlock(kNodeHasContinuations, node.continuationOffset_, node.continuationLength_)) {
    return std::nullopt;
  }
  node.end_ = position;
  return node;
}

int WordNode::Level() const { return value_ >> kLevelShift; }

FormList WordNode::Forms() const { return FormList(image_, formsOffset_, formsEnd_, formCount_); }

FormList::Iterator::Iterator(ImageView image, std::size_t position, std::size_t end, int remaining)
    : image_(image), position_(position), end_(end), remaining_(remaining) {
  ReadCurrent();
}

FormList::Iterator& FormList::Iterator::operator++() {
  // The extra one steps over the terminator.
  position_ += current_.size() + 1;
  --remaining_;
  ReadCurrent();
  return *this;
}

void FormList::Iterator::ReadCurrent() {
  if (remaining_ <= 0) return;
  const std::optional<std::string_view> form = image_.String(position_, end_);
  if (!form) {
    // Iterators compare by the remaining count alone, so setting it to 0 makes this one equal to
    // end() and stops the loop.
    remaining_ = 0;
    return;
  }
  current_ = *form;
}

std::optional<TaggedBlock> WordNode::VariantBlock() const {
  if (variantLength_ == 0) return std::nullopt;
  return TaggedBlock(image_, variantOffset_, variantLength_);
}

std::optional<TaggedBlock> WordNode::ContinuationBlock() const {
  if (continuationLength_ == 0) return std::nullopt;
  return TaggedBlock(image_, continuationOffset_, continuationLength_);
}

TaggedBlock::Iterator TaggedBlock::begin() const {
  return Iterator(image_, offset_ + kBlockHeaderSize, offset_ + length_);
}

TaggedBlock::Iterator TaggedBlock::end() const {
  return Iterator(image_, offset_ + length_, offset_ + length_);
}

TaggedBlock::Iterator::Iterator(ImageView image, std::size_t position, std::size_t end)
    : image_(image), position_(position), end_(end) {
  ReadCurrent();
}

TaggedBlock::Iterator& TaggedBlock::Iterator::operator++() {
  // The next position was worked out when the current entry was read, so a step does not measure
  // the text again.
  position_ = next_;
  ReadCurrent();
  return *this;
}

void TaggedBlock::Iterator::ReadCurrent() {
  if (position_ >= end_) {
    // Iterators compare by position, so stopping must land exactly on end_ for the loop to see
    // end().
    position_ = end_;
    return;
  }
  // The text starts after the tag byte and must end before the block does, even if a zero byte
  // follows later in the image.
  const std::optional<std::string_view> text = image_.String(position_ + 1, end_);
  if (!text) {
    position_ = end_;
    return;
  }
  current_ = TaggedText{image_.Base()[position_], *text};
  // In a block at 0 holding tag 3 and "know", the tag is at 2 and the text at 3, so the next
  // position is 2 + 1 + 4 + 1 = 8, the block's end.
  next_ = position_ + 1 + text->size() + 1;
}
