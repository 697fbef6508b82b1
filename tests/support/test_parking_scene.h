#pragma once
// A parking level built in code for the level tests: the level controller with
// its windows, labels, bar and sounds on an object tagged "Manager", and (in
// the full version) a floor, a drivable vehicle with its marker colliders, a
// parking place of four corner zones and two end zones, cones and a parked
// vehicle as obstacles, all on real Bullet bodies.

#include <functional>
#include <vector>

#include "level/fixed_obstacle_contact.h"
#include "level/obstacle_contact.h"
#include "level/parking_end_zone.h"
#include "level/parking_manager.h"
#include "level/parking_trigger.h"
#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ts::test {

// What the level tests look at and poke.
struct ParkingLevel {
  Handle<ParkingManager> manager;
  Handle<SceneObject> managerObject;
  Handle<SceneObject> finishMenu;
  Handle<SceneObject> failedMenu;
  Handle<SceneObject> failedMenuTime;
  Handle<SceneObject> controller;
  Handle<SceneObject> bar;
  Handle<Image> barImage;
  Handle<SceneObject> timeDownMenu;
  Handle<SceneObject> helper;
  Handle<Label> countdown;
  Handle<Label> collisionText;
  Handle<Label> clock;
  Handle<MeshRenderer> place;
  Handle<AudioSource> alarm;

  // Full scene only.
  Handle<SceneObject> vehicle;
  Handle<RigidBody> vehicleBody;
  std::vector<Handle<ParkingTrigger>> corners;  // tNum 1..4
  Handle<ParkingEndZone> frontZone;
  Handle<ParkingEndZone> backZone;
  std::vector<Handle<SceneObject>> cones;
  Handle<SceneObject> parkedCar;
  Handle<SceneObject> barrier;
};

// Where the parking place lies: its centre, and the vehicle's start pose
// straight behind it, facing it (+z).
inline constexpr Vec3 kPlaceCentre{0, 0, 12};
inline constexpr Vec3 kStartPosition{0, 0, 0};  // the vehicle's origin is on the ground

// The success and failure clips' names, as the audio history records them.
inline constexpr const char* kSuccessClip = "park-success";
inline constexpr const char* kLostClip = "park-lost";
inline constexpr const char* kAlarmClip = "hit-alarm";

// The level controller and its interface only, plus a plain vehicle body
// tagged "Player" lying on a floor.
ParkingLevel BuildManagerOnly(Scene& scene);
// The whole level with physics.
ParkingLevel BuildParkingScene(Scene& scene);

// Registers a scene named "Parking" built by `build` and loads it.
ParkingLevel LoadLevel(Engine& engine, ParkingLevel (*build)(Scene&));

// Drives the vehicle of a full scene with VehicleController::Drive, frame by
// frame, along x = 0 until it stands still with its origin near z = `targetZ`
// (forwards or backwards), then holds it with the hand brake. False if it did
// not get there within `maxSeconds` of game time. `afterEachFrame` runs after
// every frame of the drive: the vehicle is already inside the place while it
// creeps the last half metre, so whatever the player sees then counts.
bool DriveTo(Engine& engine, const ParkingLevel& level, float targetZ, double maxSeconds = 20,
             const std::function<void()>& afterEachFrame = {});

// How many times the clip has started playing so far.
int TimesPlayed(Engine& engine, const char* clip);

}  // namespace ts::test
