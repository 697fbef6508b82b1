// The baked lamps' light: the picture of it on the ground agrees with the
// lamp worked out exactly, so a pool as small as a head light's stays round,
// and a probe says how much light comes from which way.

#include "platform/render/lamp_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ts {
namespace {

QueuedLight PointLamp(Vec3 at, float range, Vec3 colour = {1, 0.84f, 0.58f}) {
  QueuedLight l;
  l.position = at;
  l.color = colour;
  l.range = range;
  return l;
}

// The largest difference, in light, between the map read back as the GPU
// filters it and the lamps worked out at the same place, on rings round the
// first lamp (what would show as a pool's edge going out of round).
float WorstError(const std::vector<QueuedLight>& lamps, float texel) {
  const LampMap map = LampMap::Bake(lamps, texel);
  const Vec3 c = lamps[0].position;
  float worst = 0;
  for (float r = 0; r < lamps[0].range; r += 0.1f)
    for (int a = 0; a < 64; ++a) {
      const float t = static_cast<float>(a) * 6.2831853f / 64;
      const Vec3 p{c.x + r * std::cos(t), LampMap::kGroundY, c.z + r * std::sin(t)};
      Vec3 exact{};
      for (const QueuedLight& l : lamps) exact += LampLight(l, p, {0, 1, 0});
      const Vec3 read = map.At(p.x, p.z);
      worst = std::max({worst, std::abs(read.x - exact.x), std::abs(read.y - exact.y),
                        std::abs(read.z - exact.z)});
    }
  return worst;
}

TEST(LampMap, APoolTheSizeOfAHeadLightsStaysRound) {
  // A lamp a metre up with a 4 m reach: a pool under 8 m across.
  const std::vector<QueuedLight> small = {PointLamp({3.3f, 1, -2.7f}, 4, {2, 2, 2})};
  // A street lamp beside it, as a lot has them.
  const std::vector<QueuedLight> street = {PointLamp({0, 5.7f, 0}, 18, {2.2f, 1.85f, 1.28f}),
                                           PointLamp({0, 5.7f, 16}, 18, {2.2f, 1.85f, 1.28f})};
  // Within two steps of the eight bits a texel keeps (4/255 each).
  EXPECT_LT(WorstError(small, LampMap::kTexel), 0.035f);
  EXPECT_LT(WorstError(street, LampMap::kTexel), 0.035f);
}

TEST(LampMap, CoversEveryLampsReachAndIsDarkBeyondIt) {
  const LampMap map = LampMap::Bake({PointLamp({-20, 5, 3}, 10), PointLamp({30, 5, -4}, 6)});
  ASSERT_FALSE(map.Empty());
  EXPECT_LE(map.x0, -30);
  EXPECT_GE(map.x0 + map.texel * static_cast<float>(map.width), 36);
  EXPECT_GT(map.At(-20, 3).x, 0.1f);
  EXPECT_GT(map.At(30, -4).x, 0.01f);
  for (Vec2 dark : {Vec2{5, 0}, Vec2{-40, 3}, Vec2{60, 0}, Vec2{0, 40}})
    EXPECT_EQ(map.At(dark.x, dark.y).x, 0) << dark.x << " " << dark.y;
  EXPECT_TRUE(LampMap::Bake({}).Empty());
}

TEST(LampMap, AWideSetOfLampsTakesCoarserTexelsNotAHugePicture) {
  const LampMap map = LampMap::Bake({PointLamp({-400, 5, 0}, 18), PointLamp({400, 5, 0}, 18)});
  EXPECT_LE(map.width, LampMap::kLargestSide);
  EXPECT_GT(map.texel, LampMap::kTexel);
}

TEST(LampMap, AProbeSaysHowMuchLightComesFromWhichWay) {
  const QueuedLight left = PointLamp({-4, 1, 0}, 10, {1, 1, 1});
  const QueuedLight right = PointLamp({4, 1, 0}, 10, {1, 1, 1});
  const LampProbe one = ProbeAt({left}, {0, 1, 0});
  EXPECT_NEAR(one.direction.x, -1, 1e-4f);
  EXPECT_NEAR(Length(one.direction), 1, 1e-4f);
  // All of the lamp's light on a face turned to it.
  EXPECT_NEAR(one.color.x, LampLight(left, {0, 1, 0}, {-1, 0, 0}).x, 1e-5f);
  // From both sides alike: no one way.
  const LampProbe both = ProbeAt({left, right}, {0, 1, 0});
  EXPECT_NEAR(Length(both.direction), 0, 1e-4f);
  EXPECT_NEAR(both.color.x, 2 * one.color.x, 1e-5f);
  // Out of reach: nothing.
  const LampProbe none = ProbeAt({left}, {40, 1, 0});
  EXPECT_EQ(none.color.x, 0);
}

QueuedLight HeadLight(Vec3 at, Vec3 towards) {
  QueuedLight l;
  l.position = at;
  l.direction = Normalized(towards);
  l.color = {3.5f, 3.3f, 2.8f};
  l.range = 35;
  l.cosOuter = std::cos(25 * kDegToRad);
  l.cosInner = std::cos(25 * 0.75f * kDegToRad);
  return l;
}

TEST(LampMap, TheGroundALampLightsLiesWithinWhatItSaysItLights) {
  const std::vector<QueuedLight> lamps = {
      HeadLight({1, 0.7f, 2}, {0, -0.14f, 1}), HeadLight({-3, 0.7f, 5}, {0.6f, -0.1f, -0.8f}),
      HeadLight({0, 2, 0}, {0, -1, 0}), PointLamp({4, 1, 4}, 4)};
  for (const QueuedLight& l : lamps) {
    const LampArea a = LampMap::Lit(l);
    int lit = 0;
    for (float x = -40; x <= 40; x += 0.5f)
      for (float z = -40; z <= 40; z += 0.5f) {
        const Vec3 p{x, LampMap::kGroundY, z};
        if (LampLight(l, p, {0, 1, 0}).x <= 0) continue;
        ++lit;
        EXPECT_TRUE(a.Holds(x, z, x, z, 0.01f)) << x << " " << z;
      }
    EXPECT_GT(lit, 0);
  }
  // Aimed up from above the ground, it lights none of it.
  EXPECT_TRUE(LampMap::Lit(HeadLight({0, 1, 0}, {0, 1, 0})).Empty());
}

TEST(LampMap, MovingLampsDrawnOverItAddTheirLightAndCanBeTakenBackOut) {
  const LampMap map = LampMap::Bake({PointLamp({0, 5, 0}, 18, {2.2f, 1.85f, 1.28f})});
  const std::vector<QueuedLight> moving = {HeadLight({-2, 0.7f, -6}, {0, -0.14f, 1})};
  const Vec3 colour = moving[0].color / 3.5f;
  const TexelRect lit = map.Footprint(moving);
  ASSERT_FALSE(lit.Empty());
  // The texels lit and two more rows below them, which keep their baked light.
  TexelRect rect = lit;
  rect.k0 = std::max(0, lit.k0 - 2);
  std::vector<uint8_t> out;
  map.Overlay(moving, colour, lit, rect, &out);
  const int w = rect.i1 - rect.i0;
  ASSERT_EQ(out.size(), static_cast<size_t>(w * (rect.k1 - rect.k0) * 4));
  int brighter = 0;
  for (int k = rect.k0; k < rect.k1; ++k)
    for (int i = rect.i0; i < rect.i1; ++i) {
      const uint8_t* o = &out[static_cast<size_t>(((k - rect.k0) * w + (i - rect.i0)) * 4)];
      const uint8_t* b = &map.rgba[static_cast<size_t>((k * map.width + i) * 4)];
      const Vec3 p{map.x0 + (i + 0.5f) * map.texel, LampMap::kGroundY,
                   map.z0 + (k + 0.5f) * map.texel};
      const Vec3 head = k < lit.k0 ? Vec3{} : LampLight(moving[0], p, {0, 1, 0});
      // Red holds both, alpha the head light alone, so red less alpha times
      // the head light's colour is the baked light again (two steps of slack).
      EXPECT_NEAR(o[0], std::min(255.0f, b[0] + head.x / LampMap::kRange * 255), 2.0f);
      EXPECT_NEAR(o[3], head.x / colour.x / LampMap::kRange * 255, 2.0f);
      EXPECT_NEAR(o[0] - o[3] * colour.x, b[0], 3.0f);
      if (o[0] > b[0] + 20) ++brighter;
    }
  EXPECT_GT(brighter, 100);
}

}  // namespace
}  // namespace ts
