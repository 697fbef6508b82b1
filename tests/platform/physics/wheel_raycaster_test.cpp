/*
 * Casts a wheel ray through a small scene and checks which body it reports as ground, where it
 * hits and along which normal. One frame runs after the scene has loaded and before the ray is
 * cast, and the raycaster then works directly on the Bullet world. The two cases share that world
 * and differ only in the body id handed to the raycaster, so the change of ground comes from that
 * id alone.
 */
#include "platform/physics/wheel_raycaster.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// A wheel ray cast straight down from above a trigger zone, through the
// vehicle's own box, onto the floor.
TEST(WheelRaycaster, StandsOnSolidGroundOnlyAndNeverOnItsOwnVehicle) {
  Engine engine;
  engine.Scenes().Add("Ground", [](Scene& s) {
    SceneObject& floor = s.CreateObject("Floor");
    // The floor is 1 thick and centred at -0.5, so its top lies at y = 0, the hit height of the
    // first case.
    floor.SetLocalPosition({0, -0.5f, 0});
    floor.AddComponent<Collider>().size = {20, 1, 20};
    SceneObject& zone = s.CreateObject("Zone");
    // The trigger fills y from 2.5 to 3.5 and the ray starts at 5, so it meets the trigger before
    // the car; neither case may report a hit there.
    zone.SetLocalPosition({0, 3, 0});
    Collider& trigger = zone.AddComponent<Collider>();
    trigger.size = {4, 1, 4};
    trigger.isTrigger = true;
    SceneObject& car = s.CreateObject("Car");
    car.SetLocalPosition({0, 1.5f, 0});
    car.AddComponent<RigidBody>().SetKinematic(true);
    car.AddComponent<Collider>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("Ground"));
  engine.Frame(Clock::kFixedDelta);
  PhysicsWorld& world = engine.ActiveScene().System<PhysicsWorld>();
  RigidBody* car = engine.ActiveScene().Find("Car")->GetComponent<RigidBody>();

  struct Case {
    const char* what;
    int ownBody;
    float hitY;
    bool onCar;
  };
  for (const Case& c : {Case{"its own vehicle is no ground", car->PhysicsId(), 0, false},
                        Case{"another body is ground", 0, 2, true}}) {
    SCOPED_TRACE(c.what);
    WheelRaycaster rays(world.Bullet(), c.ownBody);
    btVehicleRaycaster::btVehicleRaycasterResult result;
    void* ground = rays.castRay({0, 5, 0}, {0, -5, 0}, result);
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), c.hitY, 1e-3);
    EXPECT_NEAR(result.m_hitNormalInWorld.y(), 1, 1e-5);
    // Static ground pushes back as Bullet's fixed body.
    EXPECT_EQ(ground == car->BulletBody(), c.onCar);
    EXPECT_EQ(ground == &btTypedConstraint::getFixedBody(), !c.onCar);
  }
  btVehicleRaycaster::btVehicleRaycasterResult result;
  EXPECT_EQ(WheelRaycaster(world.Bullet(), 0).castRay({15, 5, 15}, {15, 2, 15}, result), nullptr)
      << "a ray that ends above the ground finds none";
}

}  // namespace
}  // namespace ts
