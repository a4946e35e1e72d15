/*
 * Turns the number of typed keys into limits for how long and how many completions may be.
 */
#include "engine/western_engine/query_lengths.h"

#include <iterator>

#include "engine/api/word_limits.h"

std::size_t ExtendLength(std::size_t keys) {
  constexpr std::size_t kByKeys[] = {kMaxWordUnits, 2, 4, 6, 9, 12};
  return keys < std::size(kByKeys) ? kByKeys[keys] : kMaxWordUnits;
}

std::size_t SecondExtendLength(std::size_t keys) {
  if (keys < 6) return keys;
  if (keys < 10) return keys + 2;
  return kMaxWordUnits;
}

std::size_t SecondPassAllowance(std::size_t keys, std::size_t beforeSecond, std::size_t exact) {
  if (keys >= 6 || beforeSecond == 0) return 100;
  if (exact > 2) return 2;
  // Here exact is at most 2, so the unsigned subtraction cannot wrap: 5 keys with 2 exact leave 1.
  return (keys < 5 ? 4 : 3) - exact;
}
