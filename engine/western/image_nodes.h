#pragma once
// Readers of the image's tables, entries, word nodes and blocks. Each reader checks what it reads
// against the image's size and the format's rules, and answers "none" for anything that breaks
// them, so a damaged image yields fewer words and never a read outside the mapped file.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/western/image_view.h"

struct ChildTable {
  std::size_t offset = 0;
  int count = 0;

  std::size_t EntryOffset(int index) const;
  std::size_t End() const;
};

struct ImageEntry {
  std::size_t offset = 0;  // address of the entry itself
  std::uint8_t key = 0;
  std::uint8_t flags = 0;
  std::size_t target = 0;

  bool HasChildTable() const;
  bool HasWordNode() const;
  bool IsLeaf() const { return HasWordNode() && !HasChildTable(); }
};

// A table whose count is 1..127 and whose entries all lie inside the image.
std::optional<ChildTable> ReadChildTable(const ImageView& image, std::size_t offset);
std::optional<ChildTable> RootTable(const ImageView& image);
// The index must be below the table's count (the table was read with ReadChildTable).
ImageEntry ReadEntry(const ImageView& image, const ChildTable& table, int index);
// Binary search by key as an unsigned byte.
std::optional<ImageEntry> FindChildEntry(const ImageView& image, const ChildTable& table,
                                         std::uint8_t letter);
std::optional<ChildTable> ChildTableOf(const ImageView& image, const ImageEntry& entry);

// The first two levels of the tree add up: tables with sorted keys whose entries lead inside the
// file. Cheap enough for every opening, and enough to refuse a file cut short or of other bytes.
bool ImageTablesAddUp(const ImageView& image);

// One {u8 tag, text} entry of a variant block (tag = mode) or a continuation block (tag = priority).
struct TaggedText {
  std::uint8_t tag = 0;
  std::string_view text;
};

// The entries of a block, from its third byte while inside its length; an entry whose text does
// not end inside the block ends the walk.
class TaggedBlock {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TaggedText;
    using difference_type = std::ptrdiff_t;
    using pointer = const TaggedText*;
    using reference = const TaggedText&;

    Iterator() = default;
    Iterator(ImageView image, std::size_t position, std::size_t end);
    const TaggedText& operator*() const { return current_; }
    const TaggedText* operator->() const { return &current_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    void ReadCurrent();

    ImageView image_;
    std::size_t position_ = 0;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    TaggedText current_;
  };

  TaggedBlock(ImageView image, std::size_t offset, std::size_t length)
      : image_(image), offset_(offset), length_(length) {}
  std::size_t Offset() const { return offset_; }
  std::size_t Length() const { return length_; }
  Iterator begin() const;
  Iterator end() const;

 private:
  ImageView image_;
  std::size_t offset_;
  std::size_t length_;
};

// The NUL-terminated forms of a word node, in stored order. Each is read again within the bytes
// the node's forms were found to take, since another process shares the mapped image.
class FormList {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = const std::string_view&;

    Iterator() = default;
    Iterator(ImageView image, std::size_t position, std::size_t end, int remaining);
    std::string_view operator*() const { return current_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return remaining_ == other.remaining_; }

   private:
    void ReadCurrent();

    ImageView image_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    int remaining_ = 0;
    std::string_view current_;
  };

  FormList(ImageView image, std::size_t offset, std::size_t end, int count)
      : image_(image), offset_(offset), end_(end), count_(count) {}
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  Iterator begin() const { return Iterator(image_, offset_, end_, count_); }
  Iterator end() const { return Iterator(); }

 private:
  ImageView image_;
  std::size_t offset_;
  std::size_t end_;
  int count_;
};

// A word node whose every string and block was found to end inside the image.
class WordNode {
 public:
  static std::optional<WordNode> Read(const ImageView& image, std::size_t offset);

  std::size_t Offset() const { return offset_; }
  std::uint16_t Value() const { return value_; }
  int Level() const;
  std::uint8_t Flags() const { return flags_; }
  std::string_view Tail() const { return tail_; }
  FormList Forms() const;
  std::optional<TaggedBlock> VariantBlock() const;
  std::optional<TaggedBlock> ContinuationBlock() const;
  // One past the node's last byte.
  std::size_t End() const { return end_; }

 private:
  WordNode(const ImageView& image, std::size_t offset) : image_(image), offset_(offset) {}

  ImageView image_;
  std::size_t offset_;
  std::uint16_t value_ = 0;
  std::uint8_t flags_ = 0;
  std::string_view tail_;
  std::size_t formsOffset_ = 0;
  std::size_t formsEnd_ = 0;
  int formCount_ = 0;
  std::size_t variantOffset_ = 0;
  std::size_t variantLength_ = 0;
  std::size_t continuationOffset_ = 0;
  std::size_t continuationLength_ = 0;
  std::size_t end_ = 0;
};

// The word node of an entry: at its target, or after its child table when it has one.
std::optional<WordNode> WordNodeOf(const ImageView& image, const ImageEntry& entry);
