#include "platform/vehicle/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_raycaster.h"
#include "platform/render/ground_shadow.h"
#include "platform/render/mesh_renderer.h"

namespace ts {
namespace {

constexpr float kGravity = 9.81f;
// Below this speed a pedal against the rolling direction drives instead of braking.
constexpr float kTurnaroundKmh = 1.0f;
// Slower than this with the hand brake fully on, the vehicle is held in place.
constexpr float kHoldKmh = 1.0f;

}  // namespace

void VehicleController::Drive(float steering, float throttle, float footBrake, float handBrake,
                              bool reverse) {
  // Kept until the next physics step uses them; nothing moves here.
  steering_ = std::clamp(steering, -1.0f, 1.0f);
  throttle_ = std::clamp(throttle, 0.0f, 1.0f);
  footBrake_ = std::clamp(footBrake, -1.0f, 0.0f);
  handBrake_ = std::clamp(handBrake, 0.0f, 1.0f);
  reverse_ = reverse;
}

float VehicleController::SpeedKmh() const {
  RigidBody* body = Object().GetComponent<RigidBody>();
  if (!body) return 0;
  return Dot(body->Velocity(), Object().Forward()) * 3.6f;
}

void VehicleController::OnWake() { wheels_.assign(4, WheelState{}); }

void VehicleController::OnStart() {
  for (auto& light : nightLights)
    if (Light* l = light.Get()) l->SetEnabled(night);
  EnsureVehicle();
}

void VehicleController::EnsureVehicle() {
  RigidBody* body = Object().GetComponent<RigidBody>();
  // A kinematic body (a finished or failed level) is not driven at all: the
  // wheels' friction has no mass to work against.
  const int id = body && body->BulletBody() && !body->IsKinematic() ? body->PhysicsId() : 0;
  if (bulletVehicle_ && id == builtFor_) return;
  DropVehicle();
  if (id == 0) return;

  PhysicsWorld& world = GetScene().System<PhysicsWorld>();
  raycaster_.reset(new WheelRaycaster(world.Bullet(), id));
  btRaycastVehicle::btVehicleTuning bt;
  bt.m_suspensionStiffness = tuning.suspensionStiffness;
  // Close to critical damping: no bouncing after a kerb or a hard stop.
  const float damping = 2 * std::sqrt(tuning.suspensionStiffness);
  bt.m_suspensionCompression = 0.3f * damping;
  bt.m_suspensionDamping = 0.5f * damping;
  bt.m_maxSuspensionTravelCm = tuning.suspensionRest * 100;
  bt.m_frictionSlip = tuning.tyreGrip;
  bt.m_maxSuspensionForce = tuning.mass * kGravity * 2;
  bulletVehicle_.reset(new btRaycastVehicle(bt, body->BulletBody(), raycaster_.get()));
  btRaycastVehicle* vehicle = bulletVehicle_.get();
  vehicle->setCoordinateSystem(0, 1, 2);

  // Connection points in the chassis frame, which Bullet puts at the centre of
  // mass; placed so the resting vehicle's origin sits on the ground.
  const float sag = kGravity / (4 * std::max(tuning.suspensionStiffness, 1.0f));
  const float y = tuning.wheelRadius + tuning.suspensionRest - sag;
  const Vec3 com = body->centerOfMass;
  for (int w = 0; w < 4; ++w) {
    const bool front = w < 2;
    const float x = (w % 2 == 0 ? -0.5f : 0.5f) * tuning.track;
    const float z = (front ? 0.5f : -0.5f) * tuning.wheelBase;
    btWheelInfo& wheel =
        vehicle->addWheel(ToBt(Vec3{x, y, z} - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                          tuning.suspensionRest, tuning.wheelRadius, bt, front);
    wheel.m_rollInfluence = tuning.rollInfluence;
  }
  // Tied to the body: should the body leave the world before this component
  // notices, the vehicle leaves Bullet's world with it.
  world.AddAction(*body, *vehicle);
  vehicle->resetSuspension();
  world_ = &world;
  builtFor_ = id;
}

void VehicleController::DropVehicle() {
  if (bulletVehicle_) world_->RemoveAction(*bulletVehicle_);
  bulletVehicle_.reset();
  raycaster_.reset();
  world_ = nullptr;
  builtFor_ = 0;
}

VehicleController::~VehicleController() { DropVehicle(); }

void VehicleController::OnFixedStep() {
  // The body may have left and re-entered the world since the last step.
  EnsureVehicle();
  btRaycastVehicle* vehicle = bulletVehicle_.get();
  if (!vehicle) return;
  const float dt = Clock::kFixedDelta;

  const float maxSteer = tuning.maxSteerDegrees * kDegToRad;
  const float rate = maxSteer / std::max(tuning.steerEaseSeconds, 0.01f) * dt;
  steerAngle_ += std::clamp(steering_ * maxSteer - steerAngle_, -rate, rate);
  // Bullet turns a wheel about +y by the steering value, which is to the right here.
  vehicle->setSteeringValue(steerAngle_, 0);
  vehicle->setSteeringValue(steerAngle_, 1);

  // Which way the pedals want to go: +1 forwards, -1 backwards, 0 coasting.
  const float speed = SpeedKmh();
  float want = 0, pedal = 0, limit = 0;
  if (footBrake_ < 0) {
    want = -1, pedal = -footBrake_, limit = tuning.maxReverseKmh;
  } else if (throttle_ > 0) {
    want = 1, pedal = throttle_, limit = tuning.maxSpeedKmh;
  }
  float engine = 0, brake = 0;
  if (want != 0 && speed * want < -kTurnaroundKmh) {
    brake = tuning.brakeForce * pedal;  // still rolling the other way: stop first
  } else if (want != 0) {
    // Full force until close to the limit, none above it.
    const float margin = limit - speed * want;
    engine = want * pedal * tuning.engineForce * std::clamp(margin / 3.0f, 0.0f, 1.0f);
  } else {
    brake = tuning.mass * tuning.coastDeceleration * dt / 4;
  }
  brake = std::max(brake, handBrake_ * tuning.handBrakeForce);
  if (handBrake_ >= 1) {
    engine = 0;
    HoldStill(std::fabs(speed));
  }
  for (int w = 0; w < 4; ++w) {
    vehicle->applyEngineForce(engine / 4, w);
    vehicle->setBrake(brake, w);
  }
}

void VehicleController::HoldStill(float speedKmh) {
  // Bullet's wheel friction only takes a part of the rolling speed away each
  // step, so a braked vehicle would creep down a slope. Once it has (nearly)
  // stopped on its wheels, the hand brake pins it: the step's slope pull is
  // cancelled and what is left of its rolling speed dropped.
  if (speedKmh > kHoldKmh) return;
  btRaycastVehicle* vehicle = bulletVehicle_.get();
  for (int i = 0; i < vehicle->getNumWheels(); ++i)
    if (!vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) return;
  RigidBody* body = Object().GetComponent<RigidBody>();
  if (!body || body->IsKinematic()) return;
  const Vec3 up = Object().Up();
  const Vec3 v = body->Velocity();
  body->SetVelocity(up * Dot(v, up));
  const Vec3 w = body->AngularVelocity();
  body->SetAngularVelocity(w - up * Dot(w, up));
  const Vec3 g{0, PhysicsWorld::kGravity, 0};
  body->AddForce((up * Dot(g, up) - g) * body->mass);
}

void VehicleController::OnFrame() {
  // The body may have left the world since the last physics step (a frame
  // without a step sees it first): Bullet deleted the chassis with it.
  EnsureVehicle();
  btRaycastVehicle* vehicle = bulletVehicle_.get();
  if (!vehicle) return;
  const Quat bodyRotation = Object().WorldRotation();
  // The wheel hangs from its mount along its suspension. Worked out here from
  // the chassis' pose rather than with Bullet's updateWheelTransform, which
  // also builds a wheel basis that nothing uses, costs more than the rest of
  // the game's frame, and clears the contact flag that the next step's hand
  // brake still needs.
  const btTransform& chassis = vehicle->getRigidBody()->getCenterOfMassTransform();
  const int n = std::min<int>(vehicle->getNumWheels(), 4);
  for (int w = 0; w < n; ++w) {
    const btWheelInfo& info = vehicle->getWheelInfo(w);
    WheelState& s = wheels_[w];
    s.grounded = info.m_raycastInfo.m_isInContact;
    const btVector3 hub = info.m_chassisConnectionPointCS +
                          info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    s.position = FromBt(chassis(hub));
    s.steerDegrees = info.m_steering * kRadToDeg;
    s.spinDegrees = std::fmod(info.m_rotation * kRadToDeg, 360.0f);
    s.rotation = bodyRotation * Quat::Yaw(s.steerDegrees) *
                 Quat::AxisAngle({1, 0, 0}, s.spinDegrees * kDegToRad);
    if (w < static_cast<int>(wheelObjects.size()))
      if (SceneObject* o = wheelObjects[w].Get()) o->SetWorldPose(s.position, s.rotation);
  }
}

void VehicleController::OnDisable() { DropVehicle(); }

void VehicleController::OnDestroy() { DropVehicle(); }

// ---------------------------------------------------------------- building

void BuildVehicleBody(SceneObject& root, const VehicleTuning& tuning) {
  const float clearance = tuning.wheelRadius * 0.9f;
  const float bodyHeight = (tuning.height - clearance) * 0.55f;
  const float bodyY = clearance + bodyHeight * 0.5f;
  const float cabinHeight = tuning.height - clearance - bodyHeight;
  const Vec3 cabinSize{tuning.width * 0.9f, cabinHeight, tuning.length * 0.55f};
  const Vec3 cabinAt{0, clearance + bodyHeight + cabinHeight * 0.5f, -tuning.length * 0.05f};
  const Vec3 bodySize{tuning.width, bodyHeight, tuning.length};

  auto& body = root.AddComponent<RigidBody>();
  root.AddComponent<GroundShadow>();
  body.mass = tuning.mass;
  body.centerOfMass = {0, clearance, 0};
  // One solid collider for the lower body and the cabin together: every
  // collider of the vehicle staying in a trigger zone is reported on its own,
  // so a second one would make the parking zones count the vehicle twice.
  auto& hull = root.AddComponent<Collider>();
  hull.shape = ColliderShape::ConvexHull;
  hull.size = {bodySize.x, tuning.height - clearance, bodySize.z};
  hull.center = {0, clearance + hull.size.y * 0.5f, 0};
  // Bullet rounds a hull outwards by its collision margin; the corners sit
  // that far inside the two boxes, so the outline stays theirs.
  const float margin = CONVEX_DISTANCE_MARGIN;
  for (auto [at, size] : {std::pair{Vec3{0, bodyY, 0}, bodySize}, std::pair{cabinAt, cabinSize}}) {
    const Vec3 half = size * 0.5f - Vec3{margin, margin, margin};
    for (int corner = 0; corner < 8; ++corner)
      hull.hullPoints.push_back(at + Vec3{corner & 1 ? half.x : -half.x,
                                          corner & 2 ? half.y : -half.y,
                                          corner & 4 ? half.z : -half.z});
  }

  auto part = [&root](const char* name, Vec3 at) -> SceneObject& {
    SceneObject& o = root.AddChild(name);
    o.SetLocalPosition(at);
    return o;
  };
  auto mesh = [](SceneObject& o, MeshShape shape, Vec3 size, Color color) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = {shape, size};
    r.SetMaterial(MakeMaterial(o.Name(), color));
  };
  // The painted body is drawn above the wheel tops and a dark underbody no
  // wider than the inner faces of the tyres fills in below, so the wheels show
  // from behind and from the side, turning and steering.
  const float bodyTop = clearance + bodyHeight;
  const float fender = std::min(tuning.wheelRadius * 2 + 0.05f, bodyTop - 0.15f);
  mesh(part("Body", {0, (fender + bodyTop) * 0.5f, 0}), MeshShape::Box,
       {tuning.width, bodyTop - fender, tuning.length}, {0.8f, 0.1f, 0.1f, 1});
  mesh(part("Underbody", {0, (clearance + fender) * 0.5f + 0.01f, 0}), MeshShape::Box,
       {std::max(tuning.track - tuning.wheelWidth, 0.2f), fender - clearance + 0.02f,
        tuning.length * 0.96f},
       {0.12f, 0.12f, 0.13f, 1});
  mesh(part("Cabin", cabinAt), MeshShape::Box, cabinSize, {0.25f, 0.35f, 0.45f, 1});

  const float nose = tuning.length * 0.5f;
  for (auto [name, tag, z] :
       {std::tuple{"FrontMarker", "Front", nose - 0.2f}, {"BackMarker", "Back", -nose + 0.2f}}) {
    SceneObject& marker = part(name, {0, bodyY, z});
    marker.SetTag(tag);
    auto& c = marker.AddComponent<Collider>();
    c.size = {tuning.width * 0.5f, bodyHeight * 0.5f, 0.3f};
    c.isTrigger = true;
  }

  auto& controller = root.AddComponent<VehicleController>();
  controller.tuning = tuning;
  const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int w = 0; w < 4; ++w) {
    const float x = (w % 2 == 0 ? -0.5f : 0.5f) * tuning.track;
    const float z = (w < 2 ? 0.5f : -0.5f) * tuning.wheelBase;
    SceneObject& wheel = part(names[w], {x, tuning.wheelRadius, z});
    // The Wheel mesh darkens its tyre itself; this grey is the bare hub.
    mesh(wheel, MeshShape::Wheel,
         {tuning.wheelWidth, tuning.wheelRadius * 2, tuning.wheelRadius * 2},
         {0.5f, 0.5f, 0.52f, 1});
    controller.wheelObjects.push_back(wheel);
  }
}

}  // namespace ts
