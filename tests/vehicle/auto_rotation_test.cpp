// A spinning decoration turns on game time about its own axis.

#include "vehicle/auto_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "support/scratch_scene.h"

namespace ts {
namespace {

// Turn about the object's z axis, in degrees.
float RollDegrees(Quat q) { return 2 * std::atan2(q.z, q.w) * kRadToDeg; }

class AutoRotationTest : public test::ScratchScene {};

TEST_F(AutoRotationTest, TurnsTenDegreesPerSecondOfGameTimeOnly) {
  SceneObject* spinner = nullptr;
  Open([&](Scene& s) {
    spinner = &s.CreateObject("Coin");
    spinner->AddComponent<AutoRotation>();
  });
  engine.RunSeconds(1.5);
  float turned = RollDegrees(spinner->LocalRotation());
  EXPECT_NEAR(turned, -15, 0.3);
  // The axis is the object's own z: x and y stay put.
  EXPECT_NEAR(spinner->LocalRotation().x, 0, 1e-6);
  EXPECT_NEAR(spinner->LocalRotation().y, 0, 1e-6);

  engine.Time().SetScale(0);
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(RollDegrees(spinner->LocalRotation()), turned);
}

TEST_F(AutoRotationTest, TurnsAboutTheObjectsOwnAxisNotTheWorlds) {
  SceneObject* spinner = nullptr;
  Open([&](Scene& s) {
    spinner = &s.CreateObject("Sign");
    spinner->SetLocalRotation(Quat::Yaw(90));
    spinner->AddComponent<AutoRotation>();
  });
  engine.RunSeconds(1);
  float degrees = -10 * static_cast<float>(engine.Time().Now());
  Quat want = Quat::Yaw(90) * Quat::AxisAngle({0, 0, 1}, degrees * kDegToRad);
  Quat got = spinner->LocalRotation();
  EXPECT_NEAR(got.w, want.w, 1e-4);
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

}  // namespace
}  // namespace ts
