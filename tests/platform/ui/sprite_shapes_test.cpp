/*
 * Exercises a table of named shapes shared through static calls, asking whether a point lies
 * inside one and rendering coverage masks. The order of steps matters: the same name is queried
 * first while unknown, when it counts as a full rectangle, and again once a function is registered
 * for it.
 */
#include "platform/ui/sprite_shapes.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

bool LeftHalf(float u, float) { return u < 0.5f; }

TEST(SpriteShapes, BasicShapesAreBuiltInAndIconsAreRegistered) {
  EXPECT_TRUE(SpriteShapes::Known("circle"));
  EXPECT_FALSE(SpriteShapes::Inside("circle", 0.02f, 0.02f));
  EXPECT_TRUE(SpriteShapes::Inside("arrow-right", 0.3f, 0.5f));
  EXPECT_FALSE(SpriteShapes::Known("half-test"));
  EXPECT_TRUE(SpriteShapes::Inside("half-test", 0.9f, 0.5f)) << "unknown shapes are rectangles";

  SpriteShapes::Register("half-test", &LeftHalf);
  EXPECT_TRUE(SpriteShapes::Known("half-test"));
  EXPECT_TRUE(SpriteShapes::Inside("half-test", 0.2f, 0.5f));
  EXPECT_FALSE(SpriteShapes::Inside("half-test", 0.9f, 0.5f));
  // The first byte belongs to the left edge and the last to the right, hence covered and empty.
  std::vector<uint8_t> mask = SpriteShapes::Mask("half-test");
  EXPECT_EQ(mask.front(), 255);
  EXPECT_EQ(mask.back(), 0);
  // Stretched over 10 x 4 pixels: the left five columns of every row.
  std::vector<uint8_t> wide = SpriteShapes::Mask("half-test", 10, 4);
  ASSERT_EQ(wide.size(), 40u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(wide[y * 10 + x], x < 5 ? 255 : 0) << x << "," << y;
}

}  // namespace
}  // namespace ts
