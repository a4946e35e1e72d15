#pragma once
// Reads a chs.img back through the engine's own readers: the structure (every offset inside the
// file, children sorted and laid out after their parent's words) and the content (every word of
// the model found by a lookup, at its level; nothing else in the trie).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/chsbuild/chs_model.h"

struct ImageWord {
  std::u16string word;
  std::vector<std::uint16_t> path;
  std::uint8_t priority = 0;
};

// Calls visit for every word entry of the trie in file order; structural faults go to errors.
void ForEachImageWord(std::vector<std::uint8_t>& image, std::vector<std::string>& errors,
                      const std::function<void(const ImageWord&)>& visit);

// The faults found; empty when the image holds exactly the model.
std::vector<std::string> VerifyChsImage(std::vector<std::uint8_t>& image, const ChsModel& model);

// The words of an image in the reading-table format, the level in place of the weight.
std::string DumpChsImage(std::vector<std::uint8_t>& image);
