#pragma once
// The wheeled vehicle: a btRaycastVehicle on the object's RigidBody, driven by
// one drive step per frame. Steering -1 is full left, +1 full right; throttle 1
// drives forwards; a foot brake of -1 drives backwards; a hand brake of 1 holds
// the vehicle; the reverse flag is passed through (lights, sound).

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/bullet_deleter.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace ts {

class PhysicsWorld;

struct VehicleTuning {
  float mass = 1200;    // kg
  float length = 4.2f;  // body, metres
  float width = 1.8f;
  float height = 1.4f;
  float wheelBase = 2.6f;  // front to rear axle
  float track = 1.55f;     // left to right wheel
  float wheelRadius = 0.33f;
  float wheelWidth = 0.22f;
  float suspensionRest = 0.2f;  // metres
  float suspensionStiffness = 40;
  float maxSteerDegrees = 35;
  float maxSpeedKmh = 40;  // parking-game speeds
  float maxReverseKmh = 15;
  float engineForce = 4500;  // N at the driven wheels
  float brakeForce = 120;    // per wheel, as btRaycastVehicle counts it
  float handBrakeForce = 200;
  float coastDeceleration = 1.5f;  // m/s^2 with no pedal: no free rolling
  float tyreGrip = 2;              // Bullet's friction slip
  float rollInfluence = 0.1f;      // below 1 keeps tight turns from tipping it
  float steerEaseSeconds = 0.2f;   // from straight to full lock
};

struct WheelState {
  Vec3 position{};
  Quat rotation{};
  float steerDegrees = 0;
  float spinDegrees = 0;
  bool grounded = false;
};

class VehicleController : public Component {
 public:
  TS_COMPONENT(VehicleController)

  VehicleTuning tuning;
  Handle<AudioSource> reverseAlarm;  // may be empty
  std::vector<Handle<Light>> rearLights;
  MaterialRef rearLightMaterial;  // "_Intensity"
  std::vector<Handle<Light>> nightLights;
  // Lit from the vehicle's start when the level is played at night.
  bool night = false;
  // The four wheel objects, drawn where the vehicle puts them (FL, FR, RL, RR).
  std::vector<Handle<SceneObject>> wheelObjects;

  void Drive(float steering, float throttle, float footBrake, float handBrake, bool reverse);

  float SpeedKmh() const;  // signed: negative while rolling backwards
  bool Reversing() const { return reverse_; }
  float Steering() const { return steering_; }
  float Throttle() const { return throttle_; }
  float FootBrake() const { return footBrake_; }
  float HandBrake() const { return handBrake_; }
  const std::vector<WheelState>& Wheels() const { return wheels_; }

  ~VehicleController() override;
  void OnWake() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnsureVehicle();
  void DropVehicle();
  void HoldStill(float speedKmh);
  int builtFor_ = 0;  // PhysicsId of the body the Bullet vehicle was made on

  float steering_ = 0, throttle_ = 0, footBrake_ = 0, handBrake_ = 0;
  bool reverse_ = false;
  float steerAngle_ = 0;  // eased towards the wanted angle
  std::vector<WheelState> wheels_;
  // The Bullet vehicle on the body, while there is one; it works through the
  // raycaster, so it goes first.
  PhysicsWorld* world_ = nullptr;
  BulletPtr<WheelRaycaster> raycaster_;
  BulletPtr<btRaycastVehicle> bulletVehicle_;
};

// Builds a drivable vehicle under `root` (whose origin is the middle of the
// vehicle's footprint on the ground; +z is forwards, +y up). The root gets:
//   RigidBody          tuning.mass, centre of mass low (0.9 wheel radii up)
//   Collider           the lower body box, tuning.width x 55% of the body
//                      height x tuning.length
//   Collider           the cabin box on top, narrower and shorter
//   VehicleController  with `tuning` and the four wheel objects below
// and these children (all found by name with FindChild):
//   "Body", "Cabin"    MeshRenderers drawing the two boxes (paint goes here)
//   "FrontMarker"      trigger box at the front bumper, tagged "Front"
//   "BackMarker"       trigger box at the rear bumper, tagged "Back"
//   "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"
//                      MeshRenderers with a Wheel mesh, posed every frame
// The root's own tag (usually "Player") is left to the caller.
void BuildVehicleBody(SceneObject& root, const VehicleTuning& tuning);

}  // namespace ts
