#pragma once
// One key of a surface as its description file gives it: two faces (0 unshifted, 1 shifted) and
// the key's place among the Phone Pad groups. The engine reads only the group and the position;
// the keyboard builds the key faces from the rest.

#include <cstdint>

struct KeyRecord {
  std::uint32_t reserved = 0;
  // Non-zero: on a Full QWERTY key the face is a letter key the engine sees by its letter-key code;
  // 0: the face sends its character.
  std::uint32_t characterFlag[2] = {};
  std::uint32_t endsWordFlag[2] = {};
  std::uint32_t addsSpaceFlag[2] = {};
  // The skin cell that draws the face.
  std::uint16_t glyphIndex[2] = {};
  // The face's label, and the key code of a face that sends its character.
  std::uint16_t character[2] = {};
  // Phone Pad group 1..9 (key code 299 + group), 0 = in no group.
  std::uint32_t group = 0;
  // Position in the group 1..4, 0 = none.
  std::uint32_t position = 0;

  bool operator==(const KeyRecord&) const = default;
};
