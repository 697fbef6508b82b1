// The on-screen steering wheel turns with the finger up to its lock and springs
// back when let go.

#include "platform/ui/steering_wheel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

class SteeringWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Level", [this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      SceneObject& group = canvas.AddChild("Controls");
      group.AddComponent<UiRect>().Stretch();
      SceneObject& w = group.AddChild("Wheel");
      w.AddComponent<UiRect>().Place({0.2f, 0.3f}, {0, 0}, {200, 200});
      wheel = &w.AddComponent<SteeringWheel>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    engine.Frame();
  }

  // A point on the wheel's rim, `degrees` clockwise from the top.
  Vec2 Rim(float degrees) const {
    Vec2 c = wheel->Centre();
    float r = degrees * kDegToRad;
    return {c.x + 100 * std::sin(r), c.y + 100 * std::cos(r)};
  }
  // Drags round the rim from `from` to `to` degrees in small steps.
  void Turn(float from, float to) {
    int steps = static_cast<int>(std::lround(std::fabs(to - from) / 10));
    for (int i = 1; i <= steps; ++i) wheel->PointerDrag(Rim(from + (to - from) * i / steps));
  }

  Engine engine;
  SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, CentreComesFromTheLayout) {
  Vec2 c = wheel->Centre();
  EXPECT_FLOAT_EQ(c.x, 1280 * 0.2f);
  EXPECT_FLOAT_EQ(c.y, 720 * 0.3f);
}

TEST_F(SteeringWheelTest, TurningClockwiseSteersRightUpToTheLock) {
  ASSERT_TRUE(wheel->PointerDown(Rim(0)));
  Turn(0, 90);
  EXPECT_NEAR(wheel->Value(), 90.0f / 450, 1e-4);
  // One and a half turns more is past the lock; the wheel stops there.
  Turn(90, 630);
  EXPECT_FLOAT_EQ(wheel->Value(), 1);
  // Turning back leaves the lock at once.
  Turn(630, 540);
  EXPECT_NEAR(wheel->Angle(), 360, 1e-3);
}

TEST_F(SteeringWheelTest, TurningCounterClockwiseSteersLeft) {
  ASSERT_TRUE(wheel->PointerDown(Rim(45)));
  Turn(45, -180);
  EXPECT_NEAR(wheel->Value(), -225.0f / 450, 1e-4);
}

TEST_F(SteeringWheelTest, ReleasedWheelSpringsBackToStraight) {
  ASSERT_TRUE(wheel->PointerDown(Rim(0)));
  Turn(0, 360);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(wheel->Angle(), 360, 1e-3);  // held: no spring
  wheel->PointerUp();
  engine.RunSeconds(0.5);
  EXPECT_NEAR(wheel->Angle(), 360 - 0.5f * wheel->returnSpeed, 8);
  engine.RunSeconds(2);
  EXPECT_EQ(wheel->Value(), 0);
}

TEST_F(SteeringWheelTest, PointerOutsideOrOnAHiddenWheelIsNotTaken) {
  EXPECT_FALSE(wheel->PointerDown({900, 600}));
  wheel->PointerDrag(Rim(90));
  EXPECT_EQ(wheel->Angle(), 0);
  wheel->Object().SetActive(false);
  EXPECT_FALSE(wheel->PointerDown(Rim(0)));
}

TEST_F(SteeringWheelTest, HidingTheHeldWheelLetsGo) {
  ASSERT_TRUE(wheel->PointerDown(Rim(0)));
  wheel->Object().SetActive(false);
  EXPECT_FALSE(wheel->Held());
}

}  // namespace
}  // namespace ts
