#pragma once
// Lays a model out as chs.img: the header, the word trie in pre-order (each node's first child
// right after its word list, word lists in the engine's order), the syllable table with its
// letter ranges, the character table and the code-point table.

#include <cstdint>
#include <vector>

#include "tools/chsbuild/chs_model.h"

std::vector<std::uint8_t> WriteChsImage(const ChsModel& model);
