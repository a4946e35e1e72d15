// Any bytes handed to the PNG reader give a bitmap or null, never a crash.

#include <cstddef>
#include <cstdint>

#include "platform/images/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (HBITMAP bitmap = DecodePng({data, size})) DeleteObject(bitmap);
  return 0;
}
