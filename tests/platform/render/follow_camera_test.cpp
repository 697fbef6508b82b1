// The follow camera: behind the vehicle, further back for long vehicles,
// orbiting when dragged.

#include "platform/render/follow_camera.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// The camera's distance from a vehicle-like target of the given length.
float DistanceBehind(float length, float dragPixels = 0) {
  Log::SetEcho(false);
  Engine engine;
  FollowCamera* camera = nullptr;
  SceneObject* target = nullptr;
  engine.Scenes().Add("Test", [&](Scene& s) {
    target = &s.CreateObject("Vehicle");
    target->SetTag("Player");
    target->SetLocalRotation(Quat::Yaw(90));
    target->AddChild("Body").AddComponent<MeshRenderer>().mesh = {MeshShape::Box,
                                                                  {2, 1.5f, length}};
    camera = &s.CreateObject("OrbitCamera").AddComponent<FollowCamera>();
    camera->smoothing = 0;
  });
  engine.LoadSceneNow("Test");
  engine.Frame();
  camera->Drag(dragPixels, 0);
  engine.Frame();
  Vec3 offset = camera->Object().WorldPosition() - target->WorldPosition();
  // Behind means against the vehicle's heading (+x after the turn).
  return -Dot(offset, target->Forward());
}

TEST(FollowCamera, StaysBehindAndBacksOffForLongVehicles) {
  float car = DistanceBehind(4.2f);
  float bus = DistanceBehind(11);
  EXPECT_NEAR(car, 7, 0.01f);
  EXPECT_GT(bus, car * 2);
}

TEST(FollowCamera, DraggingOrbitsAroundTheVehicle) {
  // Half a turn of dragging puts the camera in front.
  EXPECT_LT(DistanceBehind(4.2f, 180 / 0.3f), -6.9f);
}

}  // namespace
}  // namespace ts
