// Feeds arbitrary bytes to the "surface.data" reader: as they are, and zero-padded to the largest
// description so that short inputs still reach the tables. Whatever it accepts must write back and
// read again to the same description; whatever it refuses must say why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/surface/surface_format.h"

namespace {
void CheckRoundTrip(std::span<const std::uint8_t> bytes) {
  std::u16string refusal;
  const std::optional<SurfaceFile> file = ParseSurfaceFile(bytes, &refusal);
  if (!file) {
    if (refusal.empty()) std::abort();
    return;
  }
  const std::optional<std::vector<std::uint8_t>> written = SerializeSurfaceFile(*file);
  if (!written || ParseSurfaceFile(*written) != file) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  CheckRoundTrip(input);
  if (size < kMaxSurfaceFileBytes) {
    std::vector<std::uint8_t> padded(input.begin(), input.end());
    padded.resize(kMaxSurfaceFileBytes, 0);
    CheckRoundTrip(padded);
  }
  return 0;
}
