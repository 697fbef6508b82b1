// A following camera that sees what is solid keeps its vehicle in view: a
// wall or a building between them brings it in front at once, the vehicle's
// own body never does, and with the way clear it goes back out.

#include "platform/vehicle/camera_sight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/follow_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class CameraSightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    engine.Scenes().Add("Test", [this](Scene& s) {
      target = &s.CreateObject("Vehicle");
      target->SetTag("Player");
      target->AddChild("Body").AddComponent<MeshRenderer>().mesh = {MeshShape::Box,
                                                                    {1.8f, 1.5f, 4.2f}};
      auto& body = target->AddComponent<Collider>();
      body.size = {1.8f, 1.5f, 4.2f};
      body.center = {0, 0.75f, 0};
      // A wall across the way 4 m behind the vehicle, taller than the camera.
      wall = &s.CreateObject("Wall");
      wall->SetLocalPosition({0, 0, -4});
      wall->AddComponent<Collider>().size = {20, 12, 0.3f};
      SceneObject& rig = s.CreateObject("OrbitCamera");
      camera = &rig.AddComponent<FollowCamera>();
      camera->target = *target;
      camera->smoothing = 6;
      rig.AddComponent<CameraSight>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Test"));
    engine.Frame();
  }
  float Behind() { return -(camera->Object().WorldPosition() - target->WorldPosition()).z; }

  Engine engine;
  SceneObject* target = nullptr;
  SceneObject* wall = nullptr;
  FollowCamera* camera = nullptr;
};

TEST_F(CameraSightTest, AWallBetweenBringsTheCameraInFrontOfItAtOnce) {
  EXPECT_LT(Behind(), 4 - 0.15f - 0.1f) << "in front of the wall";
  EXPECT_GT(Behind(), camera->nearest - 0.01f);
  // It settles there, without creeping into the wall and back.
  float least = Behind(), most = Behind();
  for (int i = 0; i < 60; ++i) {
    engine.Frame();
    least = std::min(least, Behind()), most = std::max(most, Behind());
  }
  EXPECT_LT(most, 4 - 0.15f - 0.1f);
  EXPECT_LT(most - least, 0.05f) << "steady";
  // The wall goes: the camera eases back out to its distance.
  wall->SetActive(false);
  engine.RunSeconds(2);
  EXPECT_NEAR(Behind(), 7, 0.2f);
  // It comes back while the camera eases: never a frame behind it.
  wall->SetActive(true);
  engine.Frame();
  EXPECT_LT(Behind(), 4 - 0.15f);
}

TEST_F(CameraSightTest, TheVehiclesOwnBodyNeverBlocksTheView) {
  wall->SetActive(false);
  CameraSight* sight = camera->Object().GetComponent<CameraSight>();
  const Vec3 inside = target->WorldPosition() + Vec3{0, 1, 0};
  EXPECT_FLOAT_EQ(sight->Clear(inside, inside + Vec3{0, 2, -6}), Distance({}, {0, 2, -6}));
  wall->SetActive(true);
  EXPECT_NEAR(sight->Clear(inside, inside + Vec3{0, 0, -6}), 4 - 0.15f, 0.05f);
}

}  // namespace
}  // namespace ts
