#pragma once
// A whole-number sum that stops at the ends of its type instead of wrapping
// round: stored numbers may hold anything (a hand-edited store, a balance at
// its largest), and a balance or a count advanced from one must never turn
// into a debt or a huge number.

#include <cstdint>
#include <limits>

namespace ts {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace ts
