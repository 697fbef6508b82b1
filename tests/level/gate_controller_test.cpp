// A gate on real Bullet: it opens as the vehicle (tagged "Player", with two
// colliders) drives in, stays open while any part of it is inside, and
// closes once all of it has left; other bodies leave it alone.

#include "level/gate_controller.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class GateControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Stage", [this](Scene& s) {
      SceneObject& gate = s.CreateObject("Gate");
      gate.SetLocalPosition({0, 1, 10});
      auto& volume = gate.AddComponent<Collider>();
      volume.size = {6, 2, 4};
      volume.isTrigger = true;
      SceneObject& door = gate.AddChild("Door");
      auto& a = door.AddComponent<Animator>();
      a.states = {{"GateClose", {}, Quat{}, 0.4f}, {"GateOpen", {6, 0, 0}, Quat{}, 0.4f}};
      gate.AddComponent<GateController>().Gate = a;
      animator = a;
      SceneObject& car = s.CreateObject("Car");
      car.SetTag("Player");
      car.AddComponent<RigidBody>().SetKinematic(true);
      car.AddComponent<Collider>().size = {1.6f, 1, 1};
      auto& rear = car.AddComponent<Collider>();
      rear.size = {1.6f, 1, 1};
      rear.center = {0, 0, -3};  // the back of a long vehicle
      car.SetLocalPosition({0, 1, 0});
      vehicle = car;
      SceneObject& cone = s.CreateObject("Cone");
      cone.SetTag("Cones");
      cone.AddComponent<RigidBody>().SetKinematic(true);
      cone.AddComponent<Collider>().size = {0.4f, 0.4f, 0.4f};
      cone.SetLocalPosition({2, 1, 0});
      other = cone;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Stage"));
    engine.RunFrames(2);
  }
  void Place(Handle<SceneObject>& o, float z) {
    o->SetWorldPosition({o->WorldPosition().x, 1, z});
    engine.RunFrames(2);
  }
  float DoorX() { return animator->Object().LocalPosition().x; }

  Engine engine;
  Handle<Animator> animator;
  Handle<SceneObject> vehicle, other;
};

TEST_F(GateControllerTest, OpensForTheVehicleAndClosesOnceAllOfItHasLeft) {
  EXPECT_EQ(animator->CurrentState(), "GateClose");
  Place(other, 10);
  EXPECT_EQ(animator->Plays(), 0);

  Place(vehicle, 9);  // the front in
  EXPECT_EQ(animator->CurrentState(), "GateOpen");
  Place(vehicle, 11);  // both parts in
  EXPECT_EQ(animator->Plays(), 1);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(DoorX(), 6, 1e-3);

  Place(vehicle, 14.5f);  // the front out, the back still in
  EXPECT_EQ(animator->CurrentState(), "GateOpen");
  Place(vehicle, 20);
  EXPECT_EQ(animator->CurrentState(), "GateClose");
  EXPECT_EQ(animator->Plays(), 2);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(DoorX(), 0, 1e-3);
}

}  // namespace
}  // namespace ts
