/*
 * Runs small scenes through the engine with real Bullet physics and checks which trigger and
 * contact reports reach the game objects, and where bodies end up. Tests build a scene with Load,
 * advance it by single fixed steps or by seconds, and then read the logs their Recorder components
 * kept. Many expectations count reports exactly, so they depend on one frame holding one step.
 * Reports caused by game code, such as the leave when a collider is switched off, are expected at
 * once, without waiting for a step.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Writes down every physics report its object gets, as "enter:Other".
class Recorder : public Component {
 public:
  TS_COMPONENT(Recorder)
  std::vector<std::string> log;
  // Copies of the contacts, for tests that look at the normal, point or impulse and not just the
  // name.
  std::vector<Contact> contacts;
  // Runs after its own stay is logged, so whatever the handler causes is logged behind it.
  std::function<void(Collider&)> onStay;

  void OnTriggerEnter(Collider& c) override { log.push_back("enter:" + c.Name()); }
  void OnTriggerStay(Collider& c) override {
    log.push_back("stay:" + c.Name());
    if (onStay) onStay(c);
  }
  void OnTriggerLeave(Collider& c) override { log.push_back("leave:" + c.Name()); }
  void OnContact(const Contact& c) override {
    log.push_back("contact:" + c.other->Name());
    contacts.push_back(c);
  }
  // Matches whole lines: "enter:Car" does not count "enter:Cabin" or "stay:Car".
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

// The size is the full edge length, not Bullet's half extents: a box of height 1 rests with its
// centre at 0.5. The centre is relative to the object.
Collider& AddBox(SceneObject& o, Vec3 size, bool trigger = false, Vec3 center = {}) {
  auto& c = o.AddComponent<Collider>();
  c.size = size;
  c.center = center;
  c.isTrigger = trigger;
  return c;
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The builder has run by the time this returns, so tests can use the object pointers it filled
  // in straight away.
  void Load(std::function<void(Scene&)> build) {
    e.Scenes().Add("physics", std::move(build));
    ASSERT_TRUE(e.LoadSceneNow("physics"));
  }
  // One frame that holds exactly one physics step.
  void Steps(int n) { e.RunFrames(n, Clock::kFixedDelta); }

  // The slab is 1 thick and centred at -0.5, which puts its upper face at y = 0. Resting heights
  // in the tests are measured from there.
  SceneObject& Floor(Scene& s) {
    SceneObject& floor = s.CreateObject("Floor");
    floor.SetLocalPosition({0, -0.5f, 0});
    AddBox(floor, {40, 1, 40});
    return floor;
  }

  Engine e;
};

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayLeaveOncePerColliderAndStep) {
  SceneObject *zone = nullptr, *car = nullptr;
  Load([&](Scene& s) {
    zone = &s.CreateObject("Zone");
    AddBox(*zone, {4, 2, 4}, true);
    zone->AddComponent<Recorder>();
    car = &s.CreateObject("Car");
    car->SetLocalPosition({10, 0, 0});
    // A kinematic body goes where its transform is set, so the test decides in which step the
    // overlap begins and ends.
    car->AddComponent<RigidBody>().SetKinematic(true);
    AddBox(*car, {1, 1, 1});
    // The cabin has no RigidBody of its own, so its collider joins the car's body but still
    // reports under its own name.
    SceneObject& cabin = car->AddChild("Cabin");
    cabin.SetLocalPosition({0, 0.8f, 0});
    AddBox(cabin, {0.8f, 0.5f, 0.8f});
    car->AddComponent<Recorder>();
    cabin.AddComponent<Recorder>();
  });
  Steps(3);
  auto& zoneLog = zone->GetComponent<Recorder>()->log;
  EXPECT_TRUE(zoneLog.empty());

  car->SetWorldPosition({0, 0, 0});
  // The step that finds the overlap reports the enter and the first stay together, so five steps
  // give five stays and not four.
  Steps(5);
  car->SetWorldPosition({10, 0, 0});
  Steps(3);

  // Two colliders of one body: two enters, then two stays in every step, then two leaves.
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("enter:Car"), 1);
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("enter:Cabin"), 1);
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("stay:Car"), 5);
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("stay:Cabin"), 5);
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("leave:Car"), 1);
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("leave:Cabin"), 1);
  // Each object hears of its own collider alone. The car gets one enter, five stays and one leave,
  // and the cabin's reports are not passed up to it.
  std::vector<std::string> carSide = car->GetComponent<Recorder>()->log;
  std::vector<std::string> expected = {"enter:Zone"};
  for (int i = 0; i < 5; ++i) expected.push_back("stay:Zone");
  expected.push_back("leave:Zone");
  EXPECT_EQ(carSide, expected);
  EXPECT_EQ(car->FindChild("Cabin")->GetComponent<Recorder>()->log, expected);
  // Order: the first report of a pair is enter, the last is leave.
  EXPECT_EQ(zoneLog.front().substr(0, 6), "enter:");
  EXPECT_EQ(zoneLog.back().substr(0, 6), "leave:");
}

// A zone must not be left believing that something is still inside, however the collider went
// away. Each way of leaving gives exactly one leave.
TEST_F(PhysicsWorldTest, LeavingTheWorldReportsLeave) {
  struct Case {
    const char* how;
    std::function<void(Engine&, SceneObject&)> act;
  };
  const Case cases[] = {
      {"deactivate", [](Engine&, SceneObject& o) { o.SetActive(false); }},
      {"disable collider",
       [](Engine&, SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
      {"destroy",
       [](Engine& eng, SceneObject& o) {
         eng.ActiveScene().Destroy(o);
         // Destroy is completed by the frame, not by the call; a frame of zero length is enough.
         eng.Frame(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A new engine per case, so no zone or box from the previous case adds to the log.
    Engine fresh;
    SceneObject *zone = nullptr, *box = nullptr;
    fresh.Scenes().Add("s", [&](Scene& s) {
      zone = &s.CreateObject("Zone");
      AddBox(*zone, {4, 2, 4}, true);
      zone->AddComponent<Recorder>();
      box = &s.CreateObject("Box");
      box->AddComponent<RigidBody>().SetKinematic(true);
      AddBox(*box, {1, 1, 1});
    });
    ASSERT_TRUE(fresh.LoadSceneNow("s"));
    fresh.RunFrames(3, Clock::kFixedDelta);
    auto& log = zone->GetComponent<Recorder>()->log;
    ASSERT_EQ(log.size(), 4u);  // enter + 3 stays
    c.act(fresh, *box);
    // No time has passed since the act, so the leave cannot have come from a later overlap check.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log.back(), "leave:Box");
    fresh.RunFrames(3, Clock::kFixedDelta);
    // The following steps must not find the lost pair and report it a second time.
    EXPECT_EQ(log.size(), 5u);
  }
}

TEST_F(PhysicsWorldTest, ReactivatedColliderEntersAgain) {
  SceneObject *zone = nullptr, *box = nullptr;
  Load([&](Scene& s) {
    zone = &s.CreateObject("Zone");
    AddBox(*zone, {4, 2, 4}, true);
    zone->AddComponent<Recorder>();
    box = &s.CreateObject("Box");
    AddBox(*box, {1, 1, 1});  // added before its body: it waits for the body to join
    box->AddComponent<RigidBody>().SetKinematic(true);
  });
  Steps(1);
  box->SetActive(false);
  // Off and on again between two steps. No step sees the box missing, yet the log must show a
  // leave and a new enter, because the pair was ended when the box went off.
  box->SetActive(true);
  Steps(1);
  EXPECT_EQ(
      zone->GetComponent<Recorder>()->log,
      (std::vector<std::string>{"enter:Box", "stay:Box", "leave:Box", "enter:Box", "stay:Box"}));
}

TEST_F(PhysicsWorldTest, BodyThatLosesOneColliderKeepsTheOthers) {
  SceneObject *zone = nullptr, *car = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    zone = &s.CreateObject("Zone");
    AddBox(*zone, {6, 4, 6}, true);
    zone->AddComponent<Recorder>();
    car = &s.CreateObject("Car");
    // Starts half a metre above its resting place, so this is a falling body whose shape changes
    // while it lives, not a fixed one.
    car->SetLocalPosition({0, 1, 0});
    car->AddComponent<RigidBody>();
    AddBox(*car, {1, 1, 1});
    SceneObject& roof = car->AddChild("Roof");
    // 0.75 is half the car box plus half the roof box, so the roof sits exactly on top.
    roof.SetLocalPosition({0, 0.75f, 0});
    AddBox(roof, {0.5f, 0.5f, 0.5f});
  });
  e.RunSeconds(1.0);
  Recorder& r = *zone->GetComponent<Recorder>();
  SceneObject* roof = car->FindChild("Roof");
  roof->SetActive(false);
  EXPECT_EQ(r.log.back(), "leave:Roof");
  const size_t before = r.log.size();
  Steps(3);
  // Car and roof were in the zone for the same steps until the roof left; after that the car alone
  // gained three.
  EXPECT_EQ(r.Count("stay:Car"), r.Count("stay:Roof") + 3);
  // The three stays are all that was added: taking the roof out must not make the car's collider
  // leave and enter again.
  EXPECT_EQ(r.log.size(), before + 3);
  roof->SetActive(true);
  Steps(1);
  EXPECT_EQ(r.Count("enter:Roof"), 2);
  // Still one body resting on the floor, roof on top.
  e.RunSeconds(1.0);
  EXPECT_NEAR(car->WorldPosition().y, 0.5f, 0.05f);
  // The car's 0.5 plus the roof's offset of 0.75. A roof that had come back as a body of its own
  // would not keep this height.
  EXPECT_NEAR(roof->WorldPosition().y, 1.25f, 0.05f);
  e.ActiveScene().Destroy(*roof);
  e.RunSeconds(0.5);
  // After the roof is destroyed for good, the car still overlaps the zone and reports on.
  EXPECT_EQ(r.log.back(), "stay:Car");
  EXPECT_NEAR(car->WorldPosition().y, 0.5f, 0.05f);
}

// The handler changes the set of overlaps while the step is still handing out reports from it.
// Pairs that ended meanwhile have to be skipped.
TEST_F(PhysicsWorldTest, HandlerThatDestroysOrDisablesDuringStayIsSafe) {
  SceneObject *zone = nullptr, *a = nullptr, *b = nullptr;
  Load([&](Scene& s) {
    zone = &s.CreateObject("Zone");
    AddBox(*zone, {6, 2, 6}, true);
    zone->AddComponent<Recorder>();
    a = &s.CreateObject("A");
    a->AddComponent<RigidBody>().SetKinematic(true);
    AddBox(*a, {1, 1, 1});
    b = &s.CreateObject("B");
    // Both boxes are inside the zone, which reaches 3 to each side, with a gap of half a metre
    // between them.
    b->SetLocalPosition({1.5f, 0, 0});
    b->AddComponent<RigidBody>().SetKinematic(true);
    AddBox(*b, {1, 1, 1});
  });
  // The first stay takes both bodies away: the other gets no report after its leave.
  Recorder& r = *zone->GetComponent<Recorder>();
  bool done = false;
  r.onStay = [&](Collider&) {
    // Gives the old value and sets the flag, so only the first stay does the work.
    if (std::exchange(done, true)) return;
    a->SetActive(false);
    e.ActiveScene().Destroy(*b);
    // Destroy alone leaves the collider in place until later; switching it off makes the leave
    // come now. The destruction that follows must not report a second one.
    b->GetComponent<Collider>()->SetEnabled(false);
  };
  Steps(3);
  // Both enters come before any stay. "stay:B" was due in the same step but is missing, because B
  // had left by then.
  EXPECT_EQ(r.log,
            (std::vector<std::string>{"enter:A", "enter:B", "stay:A", "leave:A", "leave:B"}));
}

// A contact is reported when two colliders begin to touch, not in each step they stay in touch.
// The box rests on the floor for well over a second and still gives one line to each side.
TEST_F(PhysicsWorldTest, ContactReportedOnceToBothSides) {
  SceneObject *floor = nullptr, *box = nullptr;
  Load([&](Scene& s) {
    floor = &Floor(s);
    floor->AddComponent<Recorder>();
    box = &s.CreateObject("Box");
    box->SetLocalPosition({0, 2, 0});
    box->AddComponent<RigidBody>().mass = 10;
    AddBox(*box, {1, 1, 1});
    box->AddComponent<Recorder>();
  });
  e.RunSeconds(2.0);
  EXPECT_NEAR(box->WorldPosition().y, 0.5f, 0.05f);
  Recorder& boxSide = *box->GetComponent<Recorder>();
  Recorder& floorSide = *floor->GetComponent<Recorder>();
  ASSERT_EQ(boxSide.log, std::vector<std::string>{"contact:Floor"});
  ASSERT_EQ(floorSide.log, std::vector<std::string>{"contact:Box"});
  const Contact& c = boxSide.contacts[0];
  EXPECT_EQ(c.self, box->GetComponent<Collider>());
  EXPECT_EQ(&c.OtherObject(), floor);
  // The normal points towards the side that receives the report, so the two sides see opposite
  // signs.
  EXPECT_GT(c.normal.y, 0.9f);  // from the floor towards the box
  EXPECT_LT(floorSide.contacts[0].normal.y, -0.9f);
  EXPECT_GT(c.impulse, 0.0f);
  // The floor's upper face is at y = 0, where the box touches it.
  EXPECT_NEAR(c.point.y, 0.0f, 0.1f);

  // Lifted off and dropped again: a new contact.
  box->GetComponent<RigidBody>()->Teleport({0, 2, 0}, Quat{});
  e.RunSeconds(2.0);
  // Breaking the touch is what allows a second report for the same pair.
  EXPECT_EQ(boxSide.Count("contact:Floor"), 2);
  EXPECT_EQ(floorSide.Count("contact:Box"), 2);
}

TEST_F(PhysicsWorldTest, TriggersNeverProduceContacts) {
  SceneObject* zone = nullptr;
  SceneObject* ball = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    zone = &s.CreateObject("Zone");
    zone->SetLocalPosition({0, 1, 0});
    // The zone spans y from 0.75 to 1.25. The ball rests with its top at 0.5, so it has to pass
    // all the way through and leave.
    AddBox(*zone, {4, 0.5f, 4}, true);
    zone->AddComponent<Recorder>();
    ball = &s.CreateObject("Ball");
    ball->SetLocalPosition({0, 3, 0});
    ball->AddComponent<RigidBody>();
    auto& c = ball->AddComponent<Collider>();
    c.shape = ColliderShape::Sphere;
    // For a sphere the size is the diameter: 0.5 gives a radius of 0.25, which is also the resting
    // height below.
    c.size = {0.5f, 0.5f, 0.5f};
  });
  e.RunSeconds(2.0);
  // The ball fell through the zone onto the floor.
  EXPECT_NEAR(ball->WorldPosition().y, 0.25f, 0.05f);
  Recorder& r = *zone->GetComponent<Recorder>();
  EXPECT_EQ(r.Count("enter:Ball"), 1);
  EXPECT_EQ(r.Count("leave:Ball"), 1);
  EXPECT_GT(r.Count("stay:Ball"), 0);
  EXPECT_EQ(r.contacts.size(), 0u);
}

// The marker is a trigger on a child of the car. It has to move with the car's body, be found by
// another trigger, and keep its own tag and not the car's.
TEST_F(PhysicsWorldTest, MarkerUnderADynamicBodyFollowsItWithItsOwnTag) {
  SceneObject *zone = nullptr, *car = nullptr;
  std::vector<std::string> tags;
  Load([&](Scene& s) {
    Floor(s);
    zone = &s.CreateObject("Zone");
    // The zone begins at z = 4. The marker's tip is at 2.35 and the car's bumper at 2, so the
    // marker has 1.65 to go and the box 2.
    zone->SetLocalPosition({0, 0.5f, 5});
    AddBox(*zone, {3, 1, 2}, true);
    car = &s.CreateObject("Car");
    car->SetTag("Player");
    car->SetLocalPosition({0, 0.5f, 0});
    car->AddComponent<RigidBody>().mass = 1000;
    AddBox(*car, {1.8f, 1, 4});
    SceneObject& front = car->AddChild("FrontMarker");
    front.SetTag("Front");
    front.SetLocalPosition({0, 0, 2.2f});  // sticks out of the bumper
    AddBox(front, {1, 0.5f, 0.3f}, true);
    car->AddComponent<Recorder>();
    front.AddComponent<Recorder>();
  });
  struct TagLog : Component {
    std::vector<std::string>* tags = nullptr;
    // Logs the collider's tag beside that of its object, so a collider that answered with its
    // body's tag would show as "Player/Front".
    void OnTriggerEnter(Collider& c) override { tags->push_back(c.Tag() + "/" + c.Object().Tag()); }
  };
  zone->AddComponent<TagLog>().tags = &tags;
  e.RunSeconds(0.5);
  EXPECT_TRUE(tags.empty());
  // Slide the car forwards: first its front marker reaches the zone, then its box.
  auto* rb = car->GetComponent<RigidBody>();
  // The step limit ends the loop if a report never comes, and the comparison below then fails.
  for (int i = 0; i < 150 && tags.size() < 2; ++i) {
    // Friction would slow the car, so its speed is set again before each step. The vertical part
    // is kept to leave falling to the physics.
    rb->SetVelocity({0, rb->Velocity().y, 1.5f});
    Steps(1);
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"Front/Front", "Player/Player"}));
  // The marker never reports the body it belongs to.
  for (auto& line : car->FindChild("FrontMarker")->GetComponent<Recorder>()->log)
    EXPECT_NE(line, "enter:Car");
}

TEST_F(PhysicsWorldTest, KinematicBodyHoldsItsPoseAndFallsAgainWhenDynamic) {
  SceneObject* box = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    box = &s.CreateObject("Box");
    box->SetLocalPosition({0, 10, 0});
    box->AddComponent<RigidBody>();
    AddBox(*box, {1, 1, 1});
  });
  e.RunSeconds(0.5);
  auto* rb = box->GetComponent<RigidBody>();
  EXPECT_LT(rb->Velocity().y, -3.0f);
  rb->SetKinematic(true);
  // Becoming kinematic drops the speed, so the fall is not resumed from it later.
  EXPECT_EQ(rb->Velocity(), Vec3{});
  const float held = box->WorldPosition().y;
  e.RunSeconds(1.0);
  // Exact, not near: a held body must not drift at all.
  EXPECT_FLOAT_EQ(box->WorldPosition().y, held);
  // Moved by its transform only.
  box->SetWorldPosition({2, 5, 0});
  // Long enough for several steps, which must not pull the body back to where physics last had it.
  e.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(box->WorldPosition().y, 5.0f);
  rb->SetKinematic(false);
  e.RunSeconds(0.5);
  // Half a second of free fall is about 1.2 m, which from a height of 5 ends near 3.8. The fall
  // begins at the place the transform was moved to.
  EXPECT_LT(box->WorldPosition().y, 4.0f);
  EXPECT_NEAR(box->WorldPosition().x, 2.0f, 0.01f);
}

// A body that may sleep comes to rest on the floor, and wakes when it is
// struck, moved by game code or given a velocity; one that may not stays awake.
TEST_F(PhysicsWorldTest, ASleepingBodyRestsUntilStruckMovedOrPushed) {
  SceneObject *cone = nullptr, *awake = nullptr, *ram = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    cone = &s.CreateObject("Cone");
    cone->SetLocalPosition({0, 0.25f, 0});
    cone->AddComponent<RigidBody>().sleeps = true;
    AddBox(*cone, {0.5f, 0.5f, 0.5f});
    awake = &s.CreateObject("Awake");
    awake->SetLocalPosition({5, 0.25f, 0});
    awake->AddComponent<RigidBody>();
    AddBox(*awake, {0.5f, 0.5f, 0.5f});
    ram = &s.CreateObject("Ram");
    ram->SetLocalPosition({0, 0.5f, -6});
    ram->AddComponent<RigidBody>().mass = 50;
    AddBox(*ram, {1, 1, 1});
  });
  // Asks Bullet itself, as a body at rest and a sleeping one look the same from outside.
  auto asleep = [](SceneObject* o) {
    return !o->GetComponent<RigidBody>()->BulletBody()->isActive();
  };
  // Bullet lets a body sleep only after it has been slow for a while, two seconds by default.
  e.RunSeconds(4);
  EXPECT_TRUE(asleep(cone));
  EXPECT_FALSE(asleep(awake));
  const Vec3 rest = cone->WorldPosition();

  // Struck: the ram slides into it.
  ram->GetComponent<RigidBody>()->SetVelocity({0, 0, 15});
  e.RunSeconds(1.5);
  EXPECT_GT(cone->WorldPosition().z, rest.z + 0.5f)
      << "knocked along; the ram at " << ram->WorldPosition().z;

  // Moved by game code, then pushed, each time from rest.
  e.RunSeconds(6);
  ASSERT_TRUE(asleep(cone));
  cone->SetWorldPosition({-5, 2, 0});
  e.RunSeconds(0.5);
  // A body that slept on would hang at y = 2, since gravity does not move it.
  EXPECT_LT(cone->WorldPosition().y, 1.0f) << "falls from where it was put";
  e.RunSeconds(6);
  ASSERT_TRUE(asleep(cone));
  cone->GetComponent<RigidBody>()->SetVelocity({3, 0, 0});
  e.RunSeconds(0.3);
  // It started at -5; the limit asks for just 0.2 m, which leaves room for friction.
  EXPECT_GT(cone->WorldPosition().x, -4.8f);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroFreezesBodiesAndReports) {
  SceneObject *box = nullptr, *zone = nullptr;
  Load([&](Scene& s) {
    zone = &s.CreateObject("Zone");
    // Reaches from -20 to 20, so the falling box stays inside and the zone would report in each
    // step that ran.
    AddBox(*zone, {4, 40, 4}, true);
    zone->AddComponent<Recorder>();
    box = &s.CreateObject("Box");
    box->SetLocalPosition({0, 10, 0});
    box->AddComponent<RigidBody>();
    AddBox(*box, {1, 1, 1});
  });
  e.RunSeconds(0.3);
  const Vec3 before = box->WorldPosition();
  const size_t reports = zone->GetComponent<Recorder>()->log.size();
  const uint64_t steps = e.ActiveScene().System<PhysicsWorld>().StepCount();
  e.Time().SetScale(0);
  e.RunSeconds(1.0);
  EXPECT_EQ(box->WorldPosition(), before);
  EXPECT_EQ(zone->GetComponent<Recorder>()->log.size(), reports);
  // Unchanged positions could also come from steps that move nothing; the count shows that no step
  // ran.
  EXPECT_EQ(e.ActiveScene().System<PhysicsWorld>().StepCount(), steps);
  e.Time().SetScale(1);
  e.RunSeconds(0.1);
  EXPECT_LT(box->WorldPosition().y, before.y);
}

// Neither the zone nor the wall has a RigidBody. Bullet does not expect such objects to move, so a
// new transform must be carried over for both overlaps and rays.
TEST_F(PhysicsWorldTest, MovedStaticColliderIsFoundWhereItWasMoved) {
  SceneObject *zone = nullptr, *wall = nullptr;
  Load([&](Scene& s) {
    zone = &s.CreateObject("Zone");
    zone->SetLocalPosition({20, 0, 0});
    AddBox(*zone, {2, 2, 2}, true);
    zone->AddComponent<Recorder>();
    wall = &s.CreateObject("Wall");
    wall->SetLocalPosition({-20, 0, 0});
    AddBox(*wall, {1, 4, 4});
    SceneObject& box = s.CreateObject("Box");
    box.AddComponent<RigidBody>().SetKinematic(true);
    AddBox(box, {1, 1, 1});
  });
  Steps(2);
  EXPECT_TRUE(zone->GetComponent<Recorder>()->log.empty());
  zone->SetWorldPosition({0, 0, 0});
  // The move is followed by a step before anything is asked of the world.
  Steps(1);
  EXPECT_EQ(zone->GetComponent<Recorder>()->Count("enter:Box"), 1);

  RaycastHit hit;
  auto& world = e.ActiveScene().System<PhysicsWorld>();
  // The ray passes the trigger zone and stops at the box.
  ASSERT_TRUE(world.Raycast({5, 0, 0}, {-1, 0, 0}, 50, hit));
  EXPECT_EQ(hit.collider->Name(), "Box");
  // From x = 5 to the box's face at 0.5. Stopping at the zone would have given 4, as its face is
  // at 1.
  EXPECT_NEAR(hit.distance, 4.5f, 0.05f);
  // The wall now fills x from 2.5 to 3.5, in front of the box as the ray sees it.
  wall->SetWorldPosition({3, 0, 0});
  Steps(1);
  ASSERT_TRUE(world.Raycast({5, 0, 0}, {-1, 0, 0}, 50, hit));
  EXPECT_EQ(hit.collider->Name(), "Wall");
}

TEST_F(PhysicsWorldTest, AnActionOnABodyLeavesBulletWithTheBody) {
  // Works on its body every step, as a vehicle's wheels do.
  struct Push : btActionInterface {
    // Belongs to the RigidBody; the pointer is good only while that Bullet body exists.
    btRigidBody* body = nullptr;
    int steps = 0;
    void updateAction(btCollisionWorld*, btScalar) override {
      ++steps;
      body->applyCentralForce({0, 1, 0});
    }
    void debugDraw(btIDebugDraw*) override {}
  };
  // Takes the body out from a fixed step after every other one, between the
  // owner's last look at it and Bullet's step.
  struct Remover : Component {
    RigidBody* body = nullptr;
    int step = 0;
    void OnFixedStep() override {
      // By the third step the action is already registered and has run twice, so Bullet must be
      // told to drop it before it runs again.
      if (++step == 3) body->SetEnabled(false);
    }
  };
  SceneObject* box = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    box = &s.CreateObject("Box");
    box->AddComponent<RigidBody>();
    AddBox(*box, {1, 1, 1});
  });
  auto* body = box->GetComponent<RigidBody>();
  // Created after the box, so that its fixed step comes late in the order.
  e.ActiveScene().CreateObject("Remover").AddComponent<Remover>().body = body;
  Push push;
  push.body = body->BulletBody();
  e.ActiveScene().System<PhysicsWorld>().AddAction(*body, push);
  Steps(6);
  // Steps 1 and 2 reach the action. In step 3 the body leaves before Bullet gets its turn, so the
  // count stays at 2.
  EXPECT_EQ(push.steps, 2) << "stepped a body that had left";
  // Back in the world the body is a new Bullet body; the action's owner adds
  // the action again if it still wants it.
  body->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(push.steps, 2);
  // Already dropped with the body, so this has to cope with an action that is not registered. Push
  // is a local and is gone before the engine, which must not keep a pointer to it.
  e.ActiveScene().System<PhysicsWorld>().RemoveAction(push);
}

}  // namespace
}  // namespace ts
