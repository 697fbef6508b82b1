// A scrolling picture moves with the game clock and holds while paused.

#include "vehicle/parallax.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "support/scratch_scene.h"

namespace ts {
namespace {

// Checks that Parallax scrolls an image sideways from its start value at half a unit per second of
// game time, and stops when time does.
class ParallaxTest : public test::ScratchScene {};

TEST_F(ParallaxTest, ScrollsWithTheGameClockAndHoldsWhilePaused) {
  Image* image = nullptr;
  Parallax* parallax = nullptr;
  Open([&](Scene& s) {
    SceneObject& bg = s.CreateObject("Background");
    image = &bg.AddComponent<Image>();
    parallax = &bg.AddComponent<Parallax>();
    parallax->start = 0.25f;
    parallax->offset.y = 0.7f;
  });
  engine.RunSeconds(2);
  float now = static_cast<float>(engine.Time().Now());
  EXPECT_NEAR(image->textureOffset.x, 0.25f + now * 0.5f, 1e-5);
  // 0.25 + 2 s * 0.5 = 1.25; the tolerance allows for a run that isn't exactly two seconds.
  EXPECT_NEAR(image->textureOffset.x, 1.25f, 0.02);
  EXPECT_FLOAT_EQ(image->textureOffset.y, 0.7f);

  float held = image->textureOffset.x;
  // Frames go on running at scale 0, but the game clock stands still.
  engine.Time().SetScale(0);
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(image->textureOffset.x, held);
}

}  // namespace
}  // namespace ts
