#include "art/game_icons.h"

#include <gtest/gtest.h>

#include "platform/ui/sprite_shapes.h"

namespace ts {
namespace {

// The control icons are cut out of their buttons: the cut must be where the
// player looks for it and the button solid around it.
TEST(GameIcons, ControlIconsAreCutWhereThePlayerLooks) {
  AddGameIcons();
  struct Case {
    const char* shape;
    float u, v;
    bool solid;
  } cases[] = {
      {"pause", 0.365f, 0.5f, false},   // left bar
      {"pause", 0.635f, 0.5f, false},   // right bar
      {"pause", 0.5f, 0.5f, true},      // between the bars
      {"pause", 0.5f, 0.1f, true},      // below them
      {"pause", 0.01f, 0.01f, false},   // the rounded corner
      {"camera", 0.5f, 0.47f, true},    // lens
      {"camera", 0.28f, 0.5f, false},   // body beside the lens
      {"camera", 0.47f, 0.68f, false},  // viewfinder
      {"camera", 0.5f, 0.15f, true},    // rim below the body
      {"camera", 0.05f, 0.05f, false},  // outside the circle
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SpriteShapes::Known(c.shape));
    EXPECT_EQ(SpriteShapes::Inside(c.shape, c.u, c.v), c.solid)
        << c.shape << " at " << c.u << "," << c.v;
  }
}

}  // namespace
}  // namespace ts
