/*
 * Allocates, measures and frees length-prefixed strings. Callers hold a pointer just past the
 * prefix, so measuring and freeing both step back four bytes to reach the start of the block.
 */
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/text/utf16.h"

namespace {

// Enough for any text; beyond it the byte length would not fit its 32-bit prefix.
constexpr UINT kMaxBstrLength =
    (std::numeric_limits<std::uint32_t>::max() - 2 * sizeof(WCHAR)) / sizeof(WCHAR);

std::uint32_t* PrefixOf(BSTR text) { return reinterpret_cast<std::uint32_t*>(text) - 1; }

}  // namespace

BSTR SysAllocString(LPCWSTR text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(WideLength(text, kMaxBstrLength)));
}

BSTR SysAllocStringLen(LPCWSTR text, UINT length) {
  // Checked first, so the byte count fits the prefix.
  if (length > kMaxBstrLength) return nullptr;
  const std::size_t bytes = std::size_t{length} * sizeof(WCHAR);
  // Prefix, text and terminator: "hello" takes 4 + 10 + 2 = 16 bytes.
  auto* block = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(WCHAR)));
  if (!block) return nullptr;
  block[0] = static_cast<std::uint32_t>(bytes);
  auto* units = reinterpret_cast<WCHAR*>(block + 1);
  if (text) {
    std::memcpy(units, text, bytes);
  } else {
    std::memset(units, 0, bytes);
  }
  units[length] = u'\0';
  return units;
}

void SysFreeString(BSTR text) {
  if (text) std::free(PrefixOf(text));
}

// The prefix counts bytes without the terminator, so 10 gives 5 units.
UINT SysStringLen(BSTR text) { return text ? *PrefixOf(text) / sizeof(WCHAR) : 0; }
