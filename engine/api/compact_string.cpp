/*
 * Keeps a short word inside the object and a longer one in a heap array it owns, with the heap
 * length telling which form is live. Construction and Append store text through SetUnits, which
 * never frees, so any old array must be gone before it runs. Assignments build a temporary first
 * and then move it in.
 */
#include "engine/api/compact_string.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
std::size_t TerminatedLength(const char16_t* text) {
  if (text == nullptr) return 0;
  return std::char_traits<char16_t>::length(text);
}
}  // namespace

CompactString::CompactString() noexcept { ClearInline(); }

CompactString::CompactString(const char16_t* text) : CompactString() {
  SetUnits(text, TerminatedLength(text));
}

CompactString::CompactString(const char16_t* units, std::size_t count) : CompactString() {
  SetUnits(units, count);
}

CompactString::CompactString(const CompactString& other) : CompactString() {
  SetUnits(other.Text(), other.Length());
}

// Copying the union takes over the heap pointer or the inline units alike. The source is then
// reset without a delete, so one owner remains.
CompactString::CompactString(CompactString&& other) noexcept
    : storage_(other.storage_), heapLength_(other.heapLength_) {
  other.heapLength_ = 0;
  other.ClearInline();
}

CompactString::~CompactString() { Free(); }

CompactString& CompactString::operator=(CompactString&& other) noexcept {
  if (this != &other) {
    Free();
    storage_ = other.storage_;
    heapLength_ = other.heapLength_;
    other.heapLength_ = 0;
    other.ClearInline();
  }
  return *this;
}

CompactString& CompactString::Assign(const CompactString& other) {
  if (this != &other) {
    CompactString copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CompactString& CompactString::Assign(const char16_t* text) {
  // The source may point into this word's own storage: copy before freeing.
  CompactString copy(text);
  *this = std::move(copy);
  return *this;
}

// Inline text has no stored length and is counted up to its first zero, at most two units.
std::size_t CompactString::Length() const {
  if (heapLength_ != 0) return heapLength_;
  std::size_t length = 0;
  while (length < kInlineUnits && storage_.units[length] != 0) ++length;
  return length;
}

CompactString& CompactString::Append(const CompactString& tail) {
  // Joined first: the tail may be this word itself.
  std::u16string joined(View());
  joined.append(tail.View());
  Free();
  SetUnits(joined.data(), joined.size());
  return *this;
}

// Expects that no heap array is owned, or its pointer would be overwritten and lost.
void CompactString::SetUnits(const char16_t* units, std::size_t count) {
  count = std::min(count, kMaxUnits);
  if (count <= kInlineUnits) {
    // Zeroing the whole buffer first supplies the terminator, as at most two of its units are then
    // filled.
    ClearInline();
    std::copy_n(units, count, storage_.units);
    heapLength_ = 0;
    return;
  }
  char16_t* array = new char16_t[count + 1];
  std::copy_n(units, count, array);
  array[count] = 0;
  storage_.heap = array;
  // The cast loses nothing after the cut above, and a heap length is at least 3, so 0 can stand
  // for inline.
  heapLength_ = static_cast<std::uint16_t>(count);
}

void CompactString::Free() noexcept {
  if (heapLength_ != 0) delete[] storage_.heap;
  heapLength_ = 0;
  ClearInline();
}

void CompactString::ClearInline() noexcept {
  std::fill(std::begin(storage_.units), std::end(storage_.units), u'\0');
}
