#pragma once
// A word as the engines keep it by the million: words of one or two UTF-16 units (most Chinese
// words) live inline without a heap block, longer ones in an owned, terminated heap array.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CompactString {
 public:
  // The inline buffer holds two units and the terminator.
  static constexpr std::size_t kInlineUnits = 2;
  // The length field is 16 bits; longer input is cut to this many units.
  static constexpr std::size_t kMaxUnits = 0xFFFF;

  CompactString() noexcept;
  // A zero-terminated wide string; null gives the empty word.
  explicit CompactString(const char16_t* text);
  CompactString(const char16_t* units, std::size_t count);
  CompactString(const CompactString& other);
  CompactString(CompactString&& other) noexcept;
  ~CompactString();

  CompactString& operator=(const CompactString& other) { return Assign(other); }
  CompactString& operator=(CompactString&& other) noexcept;
  CompactString& operator=(const char16_t* text) { return Assign(text); }

  // Assigning a word to itself changes nothing; the old heap array is freed first otherwise.
  CompactString& Assign(const CompactString& other);
  CompactString& Assign(const char16_t* text);

  std::size_t Length() const;
  // The terminated units, inline or on the heap.
  const char16_t* Text() const { return heapLength_ != 0 ? storage_.heap : storage_.units; }
  char16_t* Text() { return heapLength_ != 0 ? storage_.heap : storage_.units; }
  std::u16string_view View() const { return {Text(), Length()}; }
  bool IsEmpty() const { return Length() == 0; }
  // True while the word needs no heap array.
  bool IsInline() const { return heapLength_ == 0; }

  // Lexicographic by 16-bit units; a word is less than a longer word that begins with it.
  static bool Less(const CompactString& a, const CompactString& b) { return a.View() < b.View(); }
  bool operator==(const CompactString& other) const { return View() == other.View(); }

  // Concatenation: a total below three units stays inline, anything longer takes a new heap array.
  CompactString& Append(const CompactString& tail);

 private:
  void SetUnits(const char16_t* units, std::size_t count);
  void Free() noexcept;
  void ClearInline() noexcept;

  // Either the inline units (terminated, the last always 0) or the heap array.
  union Storage {
    char16_t units[kInlineUnits + 2];
    char16_t* heap;
  } storage_;
  // 0: the text is inline; n > 0: storage_.heap holds n units and a terminator.
  std::uint16_t heapLength_ = 0;
};
