#pragma once
// A flat lot for the parking aids' tests: a vehicle tagged "Player" driven
// through the real driving input (arrows scheme, so its buttons' operations
// steer), solid boxes to park near, and the aid components the test adds.

#include <functional>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/sound_support.h"
#include "vehicle/car_input.h"

namespace ts::test {

class AidTrack {
 public:
  // `extra` adds the aids (and anything else) to the scene.
  explicit AidTrack(std::function<void(Scene&)> extra, VehicleTuning tuning = {}) {
    engine.Scenes().Add("Lot", [this, extra, tuning](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      ground.SetTag("Floor");
      ground.SetLocalPosition({0, -0.5f, 0});
      ground.AddComponent<Collider>().size = {400, 1, 400};
      vehicle = &s.CreateObject("Car");
      vehicle->SetTag("Player");
      vehicle->SetLocalPosition({0, 0.05f, 0});
      BuildVehicleBody(*vehicle, tuning);
      input = &s.CreateObject("CarInput").AddComponent<CarInput>();
      AddClickPlayer(s);  // the gear button clicks
      if (extra) extra(s);
    });
    engine.LoadSceneNow("Lot");
    engine.RunSeconds(0.5);  // the input has found the vehicle, which has landed
  }

  // A solid box standing on the ground with its near face `gap` metres off
  // the vehicle's front (or rear) bumper, across the vehicle's path.
  SceneObject& WallAt(float gap, bool behind = false) {
    const VehicleTuning& t = Car().tuning;
    const float z = (t.length * 0.5f + gap + 0.25f) * (behind ? -1.0f : 1.0f);
    SceneObject& wall = engine.ActiveScene().CreateObject("Wall");
    wall.SetActive(false);  // its collider enters the world at its full size
    wall.SetLocalPosition(vehicle->WorldPosition() + vehicle->Forward() * z + Vec3{0, 1, 0});
    wall.SetLocalRotation(vehicle->WorldRotation());
    wall.AddComponent<Collider>().size = {4, 2, 0.5f};
    wall.SetActive(true);
    return wall;
  }

  VehicleController& Car() { return *vehicle->GetComponent<VehicleController>(); }

  Engine engine;
  SceneObject* vehicle = nullptr;
  CarInput* input = nullptr;
};

}  // namespace ts::test
