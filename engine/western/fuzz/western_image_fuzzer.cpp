// Any bytes as a mapped dictionary image: every reader and in-place write must stay inside it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/western/image_lookup.h"
#include "engine/western/image_walk.h"
#include "tools/dictbuild/image_verifier.h"

namespace {

void ReadBlock(const std::optional<TaggedBlock>& block, std::size_t& sink) {
  if (!block) return;
  for (const TaggedText& entry : *block) sink += entry.tag + entry.text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is const while the level changes below write in place, so they get a copy. Its size
  // is exactly the input's, which lets a memory checker notice a read past the last byte.
  std::vector<std::uint8_t> bytes(data, data + size);
  const ImageView image(bytes.data(), bytes.size());
  std::vector<std::string> words;
  std::size_t sink = 0;
  ForEachImageWord(image, [&](std::string_view key, const WordNode& node) {
    // Only the first 64 keys are kept, which bounds the lookups below; the strings and blocks of
    // every visited node are still read.
    if (words.size() < 64) words.emplace_back(key);
    for (const std::string_view form : node.Forms()) sink += form.size();
    ReadBlock(node.VariantBlock(), sink);
    ReadBlock(node.ContinuationBlock(), sink);
  });
  for (const char* word : {"a", "he", "hello", "the", "dont"}) words.emplace_back(word);
  for (const std::string& word : words) {
    std::string path;
    int depth = 0;
    FindImageNode(image, word, &path, &depth);
    for (std::uint8_t mode = 1; mode <= 3; ++mode) sink += FindImageVariant(image, word, mode).size();
    PromoteImageLevel(image, word);
    // The remainder is 0..8, so 8 also exercises the clamp to 7.
    SetImageLevel(image, word, static_cast<int>(sink % 9));
  }
  // Runs last, so it sees the image after the level writes.
  CheckImageStructure(image);
  return sink == 0xFFFFFFFF;
}
