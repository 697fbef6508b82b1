// Steps one parking level for a fixed number of physics steps, either as bare
// Bullet (the same shapes, no game) or through the engine with every level
// component, so callgrind can show what the game layer costs on top.
//
//   level_step --bare --steps 600
//   level_step --game --steps 600

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "level/fixed_obstacle_contact.h"
#include "level/obstacle_contact.h"
#include "level/parking_end_zone.h"
#include "level/parking_manager.h"
#include "level/parking_trigger.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_raycaster.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

constexpr int kObstacles = 200;

// Wall time of the stepping alone, without building the world.
double stepMs = 0;
template <class F>
auto Timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  auto result = f();
  stepMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return result;
}
constexpr float kStep = 0.02f;

// Obstacles in a grid beside the lane the vehicle drives down (x = 0).
btVector3 ObstacleAt(int i) {
  const int row = i / 20, col = i % 20;
  const float x = (col < 10 ? -6.0f - col * 2.5f : 6.0f + (col - 10) * 2.5f);
  return {x, 0.5f, row * 6.0f};
}

struct Zone {
  btVector3 at, size;
};
const Zone kZones[6] = {
    {{-0.6f, 1.5f, 10.4f}, {0.4f, 3, 0.4f}}, {{0.6f, 1.5f, 10.4f}, {0.4f, 3, 0.4f}},
    {{-0.6f, 1.5f, 13.6f}, {0.4f, 3, 0.4f}}, {{0.6f, 1.5f, 13.6f}, {0.4f, 3, 0.4f}},
    {{0, 1.5f, 14}, {1.6f, 3, 1}},           {{0, 1.5f, 10}, {1.6f, 3, 1}}};

// The physics layer's own collision groups, pair rule (statics meet only moving
// objects, a body's own trigger markers never meet it) and wheel rays, so the
// baseline cannot drift from what the game runs.
constexpr int kStaticGroup = ts::PairFilter::kStaticGroup;
constexpr int kStaticMask = ts::PairFilter::kStaticMask;
constexpr int kMovingGroup = ts::PairFilter::kMovingGroup;
constexpr int kMovingMask = ts::PairFilter::kMovingMask;
constexpr int kVehicleId = 1;

// What the bare loop drives; stepped in its own function so callgrind can
// count just the steps (--toggle-collect=StepBare*).
struct BareVehicle {
  btDiscreteDynamicsWorld& world;
  btCollisionDispatcher& dispatcher;
  btRigidBody& body;
  btRaycastVehicle& vehicle;
  btCollisionObject* markers;
  const btVector3* markerAt;
  ts::VehicleTuning t;
};

[[gnu::noinline]] long StepBare(const BareVehicle& car, int steps) {
  btRigidBody& body = car.body;
  btRaycastVehicle& vehicle = car.vehicle;
  const ts::VehicleTuning& t = car.t;
  long overlaps = 0;
  for (int s = 0; s < steps; ++s) {
    // Full throttle, eased off near the top speed, as the vehicle controller does.
    const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
    const float speed = body.getLinearVelocity().dot(forward) * 3.6f;
    const float engine = t.engineForce * std::clamp((t.maxSpeedKmh - speed) / 3.0f, 0.0f, 1.0f);
    for (int w = 0; w < 4; ++w) {
      vehicle.setSteeringValue(0, w);
      vehicle.applyEngineForce(engine / 4, w);
      vehicle.setBrake(0, w);
    }
    for (int i = 0; i < 2; ++i)
      car.markers[i].setWorldTransform(body.getWorldTransform() *
                                       btTransform(btQuaternion::getIdentity(), car.markerAt[i]));
    car.world.stepSimulation(kStep, 0, kStep);
    // Contacts and overlaps read once, the way a game would look at them.
    const int manifolds = car.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
      overlaps += car.dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
  }
  return overlaps;
}

// The same world the engine builds for the level below, made with Bullet alone:
// the same objects, shapes, flags, groups and vehicle set-up, the same throttle
// rule, and contacts read once per step. No scene, no components, no reports.
long RunBare(int steps) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  world.setForceUpdateAllAabbs(false);
  ts::PairFilter filter;
  world.getPairCache()->setOverlapFilterCallback(&filter);

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto addStatic = [&](btVector3 at, btVector3 size, bool trigger) {
    shapes.push_back(std::make_unique<btBoxShape>(size * 0.5f));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    o->setFriction(0.8f);
    o->setRestitution(0.1f);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), kStaticGroup, kStaticMask);
    objects.push_back(std::move(o));
  };
  addStatic({0, -0.5f, 0}, {200, 1, 400}, false);
  for (int i = 0; i < kObstacles; ++i) addStatic(ObstacleAt(i), {0.5f, 1, 0.5f}, false);
  for (const Zone& z : kZones) addStatic(z.at, z.size, true);

  // The vehicle as the game builds it: origin on the ground, centre of mass
  // 0.9 wheel radii up, one hull around the lower body and the cabin (their
  // corners inset by the hull's margin), a trigger marker at each end.
  const ts::VehicleTuning t;
  const float clearance = t.wheelRadius * 0.9f;
  const float bodyHeight = (t.height - clearance) * 0.55f;
  const float bodyY = clearance + bodyHeight * 0.5f;
  const float cabinHeight = t.height - clearance - bodyHeight;
  btConvexHullShape hull;
  const btVector3 boxes[2][2] = {
      {{0, bodyY - clearance, 0}, {t.width / 2, bodyHeight / 2, t.length / 2}},
      {{0, bodyHeight + cabinHeight / 2, -t.length * 0.05f},
       {t.width * 0.9f / 2, cabinHeight / 2, t.length * 0.55f / 2}}};
  for (const auto& box : boxes) {
    const btVector3 half = box[1] - btVector3(1, 1, 1) * hull.getMargin();
    for (int corner = 0; corner < 8; ++corner)
      hull.addPoint(
          box[0] + btVector3(corner & 1 ? half.x() : -half.x(), corner & 2 ? half.y() : -half.y(),
                             corner & 4 ? half.z() : -half.z()),
          false);
  }
  hull.recalcLocalAabb();
  btCompoundShape compound(true);
  compound.addChildShape(btTransform::getIdentity(), &hull);
  btVector3 inertia;
  compound.calculateLocalInertia(t.mass, inertia);
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(t.mass, nullptr, &compound, inertia));
  body.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, clearance, 0}));
  body.setDamping(0.05f, 0.1f);
  body.setFriction(0.8f);
  body.setRestitution(0.1f);
  body.setUserIndex(kVehicleId);
  body.setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(&body, kMovingGroup, kMovingMask);

  btBoxShape markerShape({t.width * 0.25f, bodyHeight * 0.25f, 0.15f});
  const float nose = t.length * 0.5f - 0.2f;
  const btVector3 markerAt[2] = {{0, bodyY - clearance, nose}, {0, bodyY - clearance, -nose}};
  btCollisionObject markers[2];
  for (int i = 0; i < 2; ++i) {
    markers[i].setCollisionShape(&markerShape);
    markers[i].setUserIndex(kVehicleId);
    markers[i].setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    markers[i].setActivationState(DISABLE_DEACTIVATION);
    markers[i].setWorldTransform(body.getWorldTransform() *
                                 btTransform(btQuaternion::getIdentity(), markerAt[i]));
    world.addCollisionObject(&markers[i], kMovingGroup, kMovingMask);
  }

  btRaycastVehicle::btVehicleTuning wheelTuning;
  wheelTuning.m_suspensionStiffness = t.suspensionStiffness;
  const float damping = 2 * std::sqrt(t.suspensionStiffness);
  wheelTuning.m_suspensionCompression = 0.3f * damping;
  wheelTuning.m_suspensionDamping = 0.5f * damping;
  wheelTuning.m_maxSuspensionTravelCm = t.suspensionRest * 100;
  wheelTuning.m_frictionSlip = t.tyreGrip;
  wheelTuning.m_maxSuspensionForce = t.mass * 9.81f * 2;
  ts::WheelRaycaster raycaster(world, kVehicleId);
  btRaycastVehicle vehicle(wheelTuning, &body, &raycaster);
  vehicle.setCoordinateSystem(0, 1, 2);
  const float sag = 9.81f / (4 * t.suspensionStiffness);
  const float hang = t.wheelRadius + t.suspensionRest - sag - clearance;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2, left = i % 2 == 0;
    btVector3 at(left ? -t.track / 2 : t.track / 2, hang,
                 front ? t.wheelBase / 2 : -t.wheelBase / 2);
    btWheelInfo& wheel = vehicle.addWheel(at, {0, -1, 0}, {-1, 0, 0}, t.suspensionRest,
                                          t.wheelRadius, wheelTuning, front);
    wheel.m_rollInfluence = t.rollInfluence;
  }
  world.addAction(&vehicle);
  vehicle.resetSuspension();

  const BareVehicle car{world, dispatcher, body, vehicle, markers, markerAt, t};
  const long overlaps = Timed([&] { return StepBare(car, steps); });
  world.removeAction(&vehicle);
  for (auto& m : markers) world.removeCollisionObject(&m);
  world.removeRigidBody(&body);
  for (auto& o : objects) world.removeCollisionObject(o.get());
  int down = 0;
  for (int w = 0; w < 4; ++w) down += vehicle.getWheelInfo(w).m_raycastInfo.m_isInContact;
  std::fprintf(stderr, "bare vehicle at z=%.2f, %d of 4 wheels down\n",
               body.getWorldTransform().getOrigin().z(), down);
  return overlaps;
}

// Presses the accelerator every frame, like a player holding it down.
class HoldThrottle : public ts::Component {
 public:
  TS_COMPONENT(HoldThrottle)
  ts::VehicleController* vehicle = nullptr;
  // From the start, so the first physics step already has the pedal down.
  void OnStart() override { OnFrame(); }
  void OnFrame() override {
    if (vehicle) vehicle->Drive(0, 1, 0, 0, false);
  }
};

long RunGame(int steps) {
  using namespace ts;
  Log::SetEcho(false);
  Engine engine;
  engine.Scenes().Add("Level", [](Scene& s) {
    SceneObject& holder = s.CreateObject("ParkingManager");
    holder.SetTag("Manager");
    ParkingManager& m = holder.AddComponent<ParkingManager>();
    SceneObject& ui = s.CreateObject("Canvas");
    m.CountDownText = ui.AddChild("CountDown").AddComponent<Label>();
    m.CollistionCountText = ui.AddChild("Hits").AddComponent<Label>();
    SceneObject& bar = ui.AddChild("Bar");
    m.LBar = bar;
    m.Loadimg = bar.AddComponent<Image>();
    m.timeLimit = true;
    m.minutes = 2;

    SceneObject& floor = s.CreateObject("Floor");
    floor.SetTag("Floor");
    floor.SetLocalPosition({0, -0.5f, 0});
    floor.AddComponent<Collider>().size = {200, 1, 400};
    for (int i = 0; i < kObstacles; ++i) {
      const btVector3 at = ObstacleAt(i);
      SceneObject& o = s.CreateObject("Cone");
      o.SetTag("Cones");
      o.SetLocalPosition({at.x(), at.y(), at.z()});
      o.AddComponent<Collider>().size = {0.5f, 1, 0.5f};
      if (i % 2)
        o.AddComponent<ObstacleContact>();
      else
        o.AddComponent<FixedObstacleContact>();
    }
    for (int i = 0; i < 6; ++i) {
      const Zone& z = kZones[i];
      SceneObject& o = s.CreateObject("Zone");
      o.SetLocalPosition({z.at.x(), z.at.y(), z.at.z()});
      Collider& c = o.AddComponent<Collider>();
      c.size = {z.size.x(), z.size.y(), z.size.z()};
      c.isTrigger = true;
      if (i < 4) {
        ParkingTrigger& t = o.AddComponent<ParkingTrigger>();
        t.tNum = i + 1;
        t.tManager = m;
      } else {
        ParkingEndZone& e = o.AddComponent<ParkingEndZone>();
        e.markerTag = i == 4 ? "Front" : "Back";
        e.manager = m;
      }
    }
    SceneObject& car = s.CreateObject("Vehicle");
    car.SetTag("Player");
    car.SetLocalPosition({0, 0, 0});  // origin on the ground
    VehicleTuning tuning;
    BuildVehicleBody(car, tuning);
    s.CreateObject("Driver").AddComponent<HoldThrottle>().vehicle =
        car.GetComponent<VehicleController>();
  });
  engine.LoadSceneNow("Level");
  // 50 frames a second: one physics step per frame.
  Timed([&] {
    engine.RunFrames(steps, kStep);
    return 0;
  });
  if (SceneObject* car = engine.ActiveScene().FindWithTag("Player"))
    std::fprintf(
        stderr, "game vehicle at z=%.2f after %llu physics steps\n", car->WorldPosition().z,
        static_cast<unsigned long long>(engine.ActiveScene().System<PhysicsWorld>().StepCount()));
  ParkingManager* m = engine.ActiveScene().FindComponent<ParkingManager>();
  return m ? m->CollisionCount : -1;
}

}  // namespace

int main(int argc, char** argv) {
  bool game = false;
  int steps = 600;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--game"))
      game = true;
    else if (!std::strcmp(argv[i], "--bare"))
      game = false;
    else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc)
      steps = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: level_step [--bare|--game] [--steps N]\n");
      return 2;
    }
  }
  if (steps <= 0) steps = 600;
  const auto start = std::chrono::steady_clock::now();
  const long result = game ? RunGame(steps) : RunBare(steps);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s steps=%d wall_ms=%.2f step_ms=%.2f result=%ld\n", game ? "game" : "bare", steps,
              ms, stepMs, result);
  return 0;
}
