/*
 * Drives a vehicle over a box of ground through whole engine frames and measures what comes of it:
 * position, speed, lean, wheel state, lights and the contacts that other objects see. TestTrack
 * builds its scene inside its constructor, and the tests then set the controls and step its
 * engine. Controls stay as last set until the next call to Drive, so one call can cover many
 * frames. Where a start-up phase would blur the result, the tests let it pass before they measure.
 * A track owns its engine, so several vehicles can run in one test without meeting.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

struct Inputs {
  float steering = 0, throttle = 0, footBrake = 0, handBrake = 0;
};

// Heavy vehicles as the game tunes its buses and trucks: long, tall, slow.
VehicleTuning Heavy(float mass, float length, float wheelBase, float steer, float top,
                    float engine) {
  VehicleTuning t;
  t.mass = mass;
  t.length = length;
  t.width = 2.5f;
  t.height = 3.1f;
  t.wheelBase = wheelBase;
  t.track = 2.1f;
  t.wheelRadius = 0.5f;
  t.wheelWidth = 0.32f;
  t.suspensionRest = 0.25f;
  t.maxSteerDegrees = steer;
  t.maxSpeedKmh = top;
  t.maxReverseKmh = 10;
  // The three forces scale with mass, so `engine` is a force per unit of mass: the bus gets 11000
  // * 2.5 = 27500, the truck 8000 * 2.8 = 22400.
  t.engineForce = mass * engine;
  t.brakeForce = mass * 0.1f;
  t.handBrakeForce = mass * 0.17f;
  return t;
}
VehicleTuning BusLike() { return Heavy(11000, 11, 6.2f, 40, 30, 2.5f); }
VehicleTuning TruckLike() { return Heavy(8000, 8, 4.6f, 38, 32, 2.8f); }

// A flat (or tilted) test ground and one vehicle standing on it at the origin.
class TestTrack {
 public:
  explicit TestTrack(VehicleTuning tuning = VehicleTuning{}, float slopeDegrees = 0,
                     std::function<void(Scene&)> extra = nullptr) {
    // The builder copies the arguments but writes `car` through `this`, so a TestTrack must stay
    // where it was constructed for as long as its engine may load the scene again.
    engine.Scenes().Add("track", [=, this](Scene& s) {
      const Quat tilt = Quat::AxisAngle({1, 0, 0}, slopeDegrees * kDegToRad);
      SceneObject& ground = s.CreateObject("Ground");
      ground.SetLocalRotation(tilt);
      auto& c = ground.AddComponent<Collider>();
      c.size = {400, 1, 400};
      // Half the box's height of 1 downwards puts its top face at the ground's origin, so on flat
      // ground the surface is y = 0, which the height checks rely on.
      c.center = {0, -0.5f, 0};
      car = &s.CreateObject("Car");
      car->SetTag("Player");
      // Starts 5 cm off the surface, measured along its normal, so the vehicle first drops onto
      // its wheels. Tests that compare positions let this pass first.
      car->SetLocalPosition(tilt.Rotate({0, 0.05f, 0}));
      car->SetLocalRotation(tilt);
      BuildVehicleBody(*car, tuning);
      // Runs last, so that it can find the finished car by path and add to it before the first
      // frame.
      if (extra) extra(s);
    });
    engine.LoadSceneNow("track");
    // Relies on LoadSceneNow having run the builder already, which is what sets `car`.
    controller = car->GetComponent<VehicleController>();
  }

  void Drive(Inputs in, double seconds) {
    controller->Drive(in.steering, in.throttle, in.footBrake, in.handBrake, in.footBrake < 0);
    engine.RunSeconds(seconds);
  }
  // Runs until the speed stops changing much or `seconds` pass; returns the top speed seen.
  float TopSpeed(Inputs in, double seconds) {
    float top = 0;
    controller->Drive(in.steering, in.throttle, in.footBrake, in.handBrake, false);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      engine.Frame();
      // Speed is negative in reverse, so its size is taken. The highest value is kept, not the
      // last one.
      top = std::max(top, std::fabs(controller->SpeedKmh()));
    }
    return top;
  }

  Engine engine;
  SceneObject* car = nullptr;
  VehicleController* controller = nullptr;
};

TEST(VehicleController, SettlesOnItsWheelsAndStaysPut) {
  TestTrack t;
  t.Drive({}, 2.0);
  EXPECT_NEAR(t.car->WorldPosition().y, 0.0f, 0.1f);
  // The y of the up vector is the cosine of the lean: 0.999 allows about 2.6 degrees, and the 0.99
  // and 0.95 used further down about 8 and 18.
  EXPECT_GT(t.car->Up().y, 0.999f);
  for (const WheelState& w : t.controller->Wheels()) EXPECT_TRUE(w.grounded);
  // No free rolling: with no input it does not creep anywhere.
  const Vec3 rested = t.car->WorldPosition();
  t.Drive({}, 3.0);
  EXPECT_LT(Distance(t.car->WorldPosition(), rested), 0.02f);
}

TEST(VehicleController, PedalsAndSteeringMoveItTheWayTheySay) {
  struct Case {
    const char* what;
    Inputs in;
    float dz, dx;  // sign of the movement expected along z (forwards) and x (right)
  };
  const Case cases[] = {
      {"throttle forwards", {0, 1, 0, 0}, 1, 0},
      {"foot brake -1 backwards", {0, 0, -1, 0}, -1, 0},
      {"steering +1 turns right", {1, 1, 0, 0}, 1, 1},
      {"steering -1 turns left", {-1, 1, 0, 0}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestTrack t;
    // Lets the drop onto the wheels finish, so that `moved` holds only what the pedals did.
    t.Drive({}, 0.5);
    const Vec3 start = t.car->WorldPosition();
    t.Drive(c.in, 2.0);
    const Vec3 moved = t.car->WorldPosition() - start;
    // Multiplying by the expected sign lets one check serve both directions: a move of -3 m with
    // dz = -1 gives 3, which passes, while 3 m the wrong way gives -3.
    EXPECT_GT(moved.z * c.dz, 1.0f);
    // A zero means straight ahead. It needs its own check, since a product with 0 could not exceed
    // the limits below.
    if (c.dx == 0) {
      EXPECT_NEAR(moved.x, 0.0f, 0.05f);
    } else {
      EXPECT_GT(moved.x * c.dx, 0.3f);
      EXPECT_GT(t.car->WorldRotation().YawDegrees() * c.dx, 10.0f);
    }
    EXPECT_EQ(t.controller->SpeedKmh() > 0, c.dz > 0);
  }
}

TEST(VehicleController, TopSpeedsStayAtParkingSpeeds) {
  TestTrack forwards;
  const float top = forwards.TopSpeed({0, 1, 0, 0}, 12);
  EXPECT_GT(top, 36.0f);
  EXPECT_LT(top, 42.0f);
  TestTrack backwards;
  const float back = backwards.TopSpeed({0, 0, -1, 0}, 8);
  EXPECT_GT(back, 13.0f);
  EXPECT_LT(back, 16.0f);
  TestTrack bus(BusLike());
  const float busTop = bus.TopSpeed({0, 1, 0, 0}, 15);
  EXPECT_GT(busTop, 25.0f);
  EXPECT_LT(busTop, top - 5);
}

TEST(VehicleController, HandBrakeStopsFromTopSpeedInAFewMetres) {
  TestTrack t;
  t.TopSpeed({0, 1, 0, 0}, 10);
  const Vec3 at = t.car->WorldPosition();
  // Replaces the full throttle that TopSpeed left set. Stopping from 36 km/h, which is 10 m/s,
  // within 6 m takes an average of 100 / 12 = 8.3 m/s² or more.
  t.Drive({0, 0, 0, 1}, 3.0);
  EXPECT_NEAR(t.controller->SpeedKmh(), 0.0f, 0.2f);
  const float distance = Distance(t.car->WorldPosition(), at);
  EXPECT_GT(distance, 1.0f);
  EXPECT_LT(distance, 6.0f);
  EXPECT_GT(t.car->Up().y, 0.99f);
}

TEST(VehicleController, CoastsToAStopWithoutInput) {
  TestTrack t;
  t.TopSpeed({0, 1, 0, 0}, 4);
  t.Drive({}, 12.0);
  EXPECT_LT(std::fabs(t.controller->SpeedKmh()), 0.3f);
}

TEST(VehicleController, HandBrakeHoldsItOnASlope) {
  TestTrack t(VehicleTuning{}, 12);
  // One second to settle against the brake, so the small movement of landing is not counted as
  // slipping.
  t.Drive({0, 0, 0, 1}, 1.0);
  const Vec3 held = t.car->WorldPosition();
  t.Drive({0, 0, 0, 1}, 4.0);
  EXPECT_LT(Distance(t.car->WorldPosition(), held), 0.05f);
  // Released, it rolls down (the slope falls away towards +z).
  t.Drive({}, 4.0);
  EXPECT_GT(t.car->WorldPosition().z - held.z, 1.0f);
}

TEST(VehicleController, FullLockCircleAtParkingSpeedIsAboutTenMetres) {
  TestTrack t;
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 60 * 25; ++i) {
    // Throttle is given only below 8 km/h, which holds the speed near that value. The lock stays
    // full throughout.
    t.controller->Drive(1, t.controller->SpeedKmh() < 8 ? 1.0f : 0.0f, 0, 0, false);
    t.engine.Frame();
    // The outer front wheel draws the turning circle.
    const float x = t.controller->Wheels()[0].position.x;
    // The first five seconds are left out, since the circle is not yet steady while speed and
    // steering build up. The comma keeps both updates under the `if`. The width in x equals the
    // diameter only after a full lap: 20 s at about 2.2 m/s is some 44 m, against 33 m round a
    // circle 10.5 m wide.
    if (i > 60 * 5) minX = std::min(minX, x), maxX = std::max(maxX, x);
  }
  EXPECT_GT(maxX - minX, 9.5f);
  EXPECT_LT(maxX - minX, 11.5f);
}

TEST(VehicleController, FullLockAtTopSpeedNeverTipsIt) {
  for (VehicleTuning tuning : {VehicleTuning{}, BusLike(), TruckLike()}) {
    SCOPED_TRACE(tuning.mass);
    TestTrack t(tuning);
    t.TopSpeed({0, 1, 0, 0}, 6);
    float lowestUp = 1;
    t.controller->Drive(1, 1, 0, 0, false);
    for (int i = 0; i < 60 * 8; ++i) {
      t.engine.Frame();
      // Keeps the worst lean of the 480 frames, so a tip that rights itself before the end still
      // fails the test.
      lowestUp = std::min(lowestUp, t.car->Up().y);
    }
    EXPECT_GT(lowestUp, 0.95f);  // leans a little, never tips
    // Swings to the opposite lock with the hand brake on, then checks that it ends upright.
    t.Drive({-1, 0, 0, 1}, 3.0);
    EXPECT_GT(t.car->Up().y, 0.99f);
  }
}

TEST(VehicleController, SteeringEasesToFullLockInAFifthOfASecond) {
  TestTrack t;
  t.controller->Drive(1, 0, 0, 0, false);
  t.engine.RunFrames(6);  // 0.1 s
  const float half = t.controller->Wheels()[0].steerDegrees;
  EXPECT_GT(half, 10.0f);
  EXPECT_LT(half, 25.0f);
  t.engine.RunSeconds(0.2);
  // By now 0.3 s have passed in all, so the steering has had time to reach its limit.
  EXPECT_NEAR(t.controller->Wheels()[0].steerDegrees, t.controller->tuning.maxSteerDegrees, 0.01f);
}

TEST(VehicleController, WheelObjectsArePlacedWhereTheWheelsAre) {
  TestTrack t;
  t.Drive({1, 1, 0, 0}, 1.5);
  // Must hold before the loop indexes the list, so it asserts and ends the test on failure.
  ASSERT_EQ(t.controller->wheelObjects.size(), 4u);
  for (int w = 0; w < 4; ++w) {
    SceneObject* wheel = t.controller->wheelObjects[w].Get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_LT(Distance(wheel->WorldPosition(), t.controller->Wheels()[w].position), 1e-4f);
    // On flat ground at y = 0 a wheel's centre stands one radius up.
    EXPECT_NEAR(wheel->WorldPosition().y, t.controller->tuning.wheelRadius, 0.05f);
    // Left wheels sit on the vehicle's left, front wheels ahead.
    const Vec3 local =
        t.car->WorldRotation().Inverse().Rotate(wheel->WorldPosition() - t.car->WorldPosition());
    EXPECT_EQ(local.x < 0, w % 2 == 0);
    EXPECT_EQ(local.z > 0, w < 2);
  }
}

TEST(VehicleController, NightLightsComeOnOnlyAtNight) {
  for (bool night : {false, true}) {
    SCOPED_TRACE(night);
    Light* lamp = nullptr;
    TestTrack t(VehicleTuning{}, 0, [&](Scene& s) {
      lamp = &s.FindPath("/Car")->AddChild("Lamp").AddComponent<Light>();
      auto* controller = s.FindPath("/Car")->GetComponent<VehicleController>();
      controller->nightLights.push_back(lamp);
      // Set while the scene is being built, so the very first frame already finds the lamp and the
      // time of day.
      controller->night = night;
    });
    t.engine.Frame();
    EXPECT_EQ(lamp->Enabled(), night);
  }
}

TEST(VehicleController, StaysDrivableAfterItsBodyLeavesAndReturns) {
  TestTrack t;
  t.Drive({}, 0.5);
  auto* body = t.car->GetComponent<RigidBody>();
  body->SetEnabled(false);
  t.Drive({0, 1, 0, 0}, 0.5);
  body->SetEnabled(true);
  // Taken once the body is back, so only movement after its return counts.
  const float z = t.car->WorldPosition().z;
  t.Drive({0, 1, 0, 0}, 1.5);
  EXPECT_GT(t.car->WorldPosition().z - z, 1.0f);
  // Made kinematic at the end of a level, it stops dead whatever the pedals say.
  body->SetKinematic(true);
  const Vec3 at = t.car->WorldPosition();
  t.Drive({0, 1, 0, 0}, 1.0);
  EXPECT_EQ(t.car->WorldPosition(), at);
}

// What a parking zone and a barrier on the road see of a vehicle driving through.
class RoadWatcher : public Component {
 public:
  TS_COMPONENT(RoadWatcher)
  std::vector<std::string> seen;
  // Trigger events record the tag of the collider itself, contacts that of the object hit, which
  // is how the markers can be told apart from the body.
  void OnTriggerEnter(Collider& c) override { seen.push_back("enter " + c.Tag()); }
  void OnTriggerLeave(Collider& c) override { seen.push_back("leave " + c.Tag()); }
  void OnContact(const Contact& c) override { seen.push_back("hit " + c.OtherObject().Tag()); }
};

TEST(VehicleController, ZoneSeesTheMarkersAndTheBodyAndTheBarrierOneHit) {
  RoadWatcher *zone = nullptr, *barrier = nullptr;
  TestTrack t(VehicleTuning{}, 0, [&](Scene& s) {
    SceneObject& z = s.CreateObject("Zone");
    z.SetLocalPosition({0, 0.5f, 10});
    auto& c = z.AddComponent<Collider>();
    // Spans z 9 to 11. The loop below drives on to z = 15 to let the rear of the vehicle clear the
    // zone and the leave events arrive.
    c.size = {4, 1, 2};
    c.isTrigger = true;
    zone = &z.AddComponent<RoadWatcher>();
    SceneObject& b = s.CreateObject("Barrier");
    b.SetLocalPosition({0, 0.5f, 25});
    b.AddComponent<Collider>().size = {6, 1, 0.5f};
    barrier = &b.AddComponent<RoadWatcher>();
  });
  t.Drive({}, 0.5);
  // Both seeds lie beyond the expected band on the wrong side, so the first frame replaces them.
  float lowest = 1, highest = -1;
  t.controller->Drive(0, 1, 0, 0, false);
  for (int i = 0; i < 60 * 6 && t.car->WorldPosition().z < 15; ++i) {
    t.engine.Frame();
    lowest = std::min(lowest, t.car->WorldPosition().y);
    highest = std::max(highest, t.car->WorldPosition().y);
  }
  // The wheels roll over the zone as if it were not there.
  EXPECT_GT(lowest, -0.05f);
  EXPECT_LT(highest, 0.05f);
  // Gives the index of the first match, or the size of the list when the line is absent. The total
  // of six, an enter and a leave for three tags, backs up the order checks.
  auto at = [&](const std::string& line) {
    return std::find(zone->seen.begin(), zone->seen.end(), line) - zone->seen.begin();
  };
  auto count = [&](const std::string& line) {
    return std::count(zone->seen.begin(), zone->seen.end(), line);
  };
  // Each marker once with its own tag, and the body, cabin and all, as one
  // "Player": a zone that acts on every staying "Player" collider counts the
  // vehicle once.
  EXPECT_EQ(zone->seen.size(), 6u);
  EXPECT_EQ(count("enter Player"), 1);
  EXPECT_EQ(count("leave Player"), 1);
  EXPECT_LT(at("enter Front"), at("enter Back"));
  EXPECT_LT(at("leave Front"), at("leave Back"));

  // Into the barrier: one report of the hit, not one per step while it pushes.
  for (int i = 0; i < 60 * 6 && barrier->seen.empty(); ++i) t.engine.Frame();
  // The throttle from before the zone was still on up to the hit. This half second gives repeated
  // reports time to show up.
  t.Drive({0, 0, 0, 1}, 0.5);
  EXPECT_EQ(std::count(barrier->seen.begin(), barrier->seen.end(), "hit Player"), 1);
  EXPECT_LT(t.car->WorldPosition().z, 25.0f);
}

// Plays five inputs of 45 frames each on a fresh track and returns the 225 positions, one per
// frame.
std::vector<Vec3> DrivePath() {
  TestTrack t;
  std::vector<Vec3> path;
  const Inputs script[] = {
      {0, 1, 0, 0}, {0.7f, 1, 0, 0}, {-1, 0, 0, 1}, {0.3f, 0, -1, 0}, {0, 0, 0, 0}};
  for (const Inputs& in : script)
    for (int i = 0; i < 45; ++i) {
      t.controller->Drive(in.steering, in.throttle, in.footBrake, in.handBrake, in.footBrake < 0);
      t.engine.Frame();
      path.push_back(t.car->WorldPosition());
    }
  return path;
}

TEST(VehicleController, SameInputsGiveTheSamePath) {
  const std::vector<Vec3> first = DrivePath();
  const std::vector<Vec3> second = DrivePath();
  ASSERT_EQ(first.size(), second.size());
  // Compares exactly, without a tolerance, and stops at the first frame that differs, as later
  // ones would only follow from it.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  float farthest = 0;
  for (Vec3 p : first) farthest = std::max(farthest, Distance(p, first.front()));
  // Two vehicles that stood still would also match, so the path must lead somewhere.
  EXPECT_GT(farthest, 3.0f);
}

}  // namespace
}  // namespace ts
