/*
 * Checks that SaturatingAdd gives the plain sum while it fits in int32_t and otherwise stops at
 * the nearer end. For example, kMax - 100 plus 100 reaches kMax exactly, while kMax - 99 is held
 * there.
 */
#include "platform/core/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ts {
namespace {

TEST(Saturating, SumsStopAtTheEndsOfTheType) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  const struct {
    int32_t a, b, sum;
  } cases[] = {{300, 200, 500},        {-5, 300, 295},          {kMax, 100, kMax},
               {kMax - 99, 100, kMax}, {kMax - 100, 100, kMax}, {kMax - 101, 100, kMax - 1},
               {kMin, -1, kMin},       {kMin, kMax, -1},        {kMin + 5, -300, kMin}};
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  static_assert(SaturatingAdd(kMax, kMax) == kMax);
}

}  // namespace
}  // namespace ts
