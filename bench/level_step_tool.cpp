// Steps one parking level for a fixed number of physics steps, either as bare
// Bullet (the same shapes, no game) or through the engine with every level
// component, so callgrind can show what the game layer costs on top.
//
//   level_step --bare --steps 600
//   level_step --game --steps 600

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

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
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

constexpr int kObstacles = 200;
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
const Zone kZones[6] = {{{-0.6f, 1.5f, 10.4f}, {0.4f, 3, 0.4f}}, {{0.6f, 1.5f, 10.4f}, {0.4f, 3, 0.4f}},
                        {{-0.6f, 1.5f, 13.6f}, {0.4f, 3, 0.4f}}, {{0.6f, 1.5f, 13.6f}, {0.4f, 3, 0.4f}},
                        {{0, 1.5f, 14}, {1.6f, 3, 1}},           {{0, 1.5f, 10}, {1.6f, 3, 1}}};

long RunBare(int steps) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  // Static objects that never move need no bounding-box update each step.
  world.setForceUpdateAllAabbs(false);

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto addStatic = [&](btVector3 at, btVector3 size) {
    shapes.push_back(std::make_unique<btBoxShape>(size * 0.5f));
    // Static rigid bodies, not bare collision objects: the vehicle's wheel rays
    // only stand on rigid bodies.
    auto o = std::make_unique<btRigidBody>(0, nullptr, shapes.back().get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addRigidBody(o.get());
    objects.push_back(std::move(o));
  };
  addStatic({0, -0.5f, 0}, {200, 1, 400});
  for (int i = 0; i < kObstacles; ++i) addStatic(ObstacleAt(i), {0.5f, 1, 0.5f});
  std::vector<btPairCachingGhostObject*> ghosts;
  for (const Zone& z : kZones) {
    shapes.push_back(std::make_unique<btBoxShape>(z.size * 0.5f));
    auto g = std::make_unique<btPairCachingGhostObject>();
    g->setCollisionShape(shapes.back().get());
    g->setWorldTransform(btTransform(btQuaternion::getIdentity(), z.at));
    g->setCollisionFlags(g->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(g.get(), btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
    ghosts.push_back(g.get());
    objects.push_back(std::move(g));
  }

  // The vehicle as the game builds it: origin on the ground, centre of mass
  // 0.9 wheel radii up, the lower body box, wheels hung so it rests on the ground.
  const ts::VehicleTuning t;
  const float clearance = t.wheelRadius * 0.9f;
  const float bodyHeight = (t.height - clearance) * 0.55f;
  const float bodyY = clearance + bodyHeight * 0.5f;
  btBoxShape chassis({t.width / 2, bodyHeight / 2, t.length / 2});
  btCompoundShape compound;
  compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, bodyY - clearance, 0}), &chassis);
  btVector3 inertia;
  compound.calculateLocalInertia(t.mass, inertia);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), {0, clearance, 0}));
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(t.mass, &motion, &compound, inertia));
  body.setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(&body);
  btRaycastVehicle::btVehicleTuning wheelTuning;
  wheelTuning.m_suspensionStiffness = t.suspensionStiffness;
  wheelTuning.m_maxSuspensionTravelCm = t.suspensionRest * 100;
  btDefaultVehicleRaycaster raycaster(&world);
  btRaycastVehicle vehicle(wheelTuning, &body, &raycaster);
  vehicle.setCoordinateSystem(0, 1, 2);
  world.addAction(&vehicle);
  const float sag = 9.81f / (4 * t.suspensionStiffness);
  const float hang = t.wheelRadius + t.suspensionRest - sag - clearance;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2, left = i % 2 == 0;
    btVector3 at(left ? -t.track / 2 : t.track / 2, hang, front ? t.wheelBase / 2 : -t.wheelBase / 2);
    vehicle.addWheel(at, {0, -1, 0}, {-1, 0, 0}, t.suspensionRest, t.wheelRadius, wheelTuning, front);
  }
  vehicle.resetSuspension();

  long overlaps = 0;
  for (int s = 0; s < steps; ++s) {
    const float speed = std::fabs(vehicle.getCurrentSpeedKmHour());
    for (int w = 0; w < 4; ++w) vehicle.applyEngineForce(speed < t.maxSpeedKmh ? t.engineForce / 4 : 0, w);
    world.stepSimulation(kStep, 0, kStep);
    for (btPairCachingGhostObject* g : ghosts) overlaps += g->getNumOverlappingObjects();
    // Contacts gathered the way a game would look at them.
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) overlaps += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
  }
  world.removeAction(&vehicle);
  world.removeRigidBody(&body);
  for (auto& o : objects) world.removeCollisionObject(o.get());
  std::fprintf(stderr, "bare vehicle at z=%.1f y=%.2f, %d of 4 wheels down\n", body.getCenterOfMassPosition().z(),
               body.getCenterOfMassPosition().y(),
               int(vehicle.getWheelInfo(0).m_raycastInfo.m_isInContact) + vehicle.getWheelInfo(1).m_raycastInfo.m_isInContact +
                   vehicle.getWheelInfo(2).m_raycastInfo.m_isInContact + vehicle.getWheelInfo(3).m_raycastInfo.m_isInContact);
  return overlaps;
}

// Presses the accelerator every frame, like a player holding it down.
class HoldThrottle : public ts::Component {
 public:
  TS_COMPONENT(HoldThrottle)
  ts::VehicleController* vehicle = nullptr;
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
      if (i % 2) o.AddComponent<ObstacleContact>();
      else o.AddComponent<FixedObstacleContact>();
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
    s.CreateObject("Driver").AddComponent<HoldThrottle>().vehicle = car.GetComponent<VehicleController>();
  });
  engine.LoadSceneNow("Level");
  // 50 frames a second: one physics step per frame.
  engine.RunFrames(steps, kStep);
  if (SceneObject* car = engine.ActiveScene().FindWithTag("Player"))
    std::fprintf(stderr, "game vehicle at z=%.1f\n", car->WorldPosition().z);
  ParkingManager* m = engine.ActiveScene().FindComponent<ParkingManager>();
  return m ? m->CollisionCount : -1;
}

}  // namespace

int main(int argc, char** argv) {
  bool game = false;
  int steps = 600;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--game")) game = true;
    else if (!std::strcmp(argv[i], "--bare")) game = false;
    else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc) steps = std::atoi(argv[++i]);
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
  std::printf("%s steps=%d wall_ms=%.2f result=%ld\n", game ? "game" : "bare", steps, ms, result);
  return 0;
}
