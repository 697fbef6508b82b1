// Obstacles of a parking level counting the vehicle's hits: one per obstacle
// in any 3 s, the fourth loses the level.

#include "level/obstacle_contact.h"

#include <gtest/gtest.h>

#include "level/fixed_obstacle_contact.h"
#include "platform/runtime/engine.h"
#include "support/test_parking_scene.h"

namespace ts {
namespace {

using test::ParkingLevel;

// Adds two free cones and one fixed wall to a loaded parking level and reports contacts to them by
// hand, so no driving is needed. The quiet time belongs to the single obstacle, while
// CollisionCount on the level's manager is shared by them all.
class ObstacleContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level = test::LoadLevel(engine, test::BuildManagerOnly);
    Scene& s = engine.ActiveScene();
    a = &AddObstacle<ObstacleContact>(s, "ConeA", {4, 0.5f, 0});
    b = &AddObstacle<ObstacleContact>(s, "ConeB", {-4, 0.5f, 0});
    wall = &AddObstacle<FixedObstacleContact>(s, "Wall", {0, 0.5f, 9});
    vehicle = level.vehicle->GetComponent<Collider>();
    engine.Frame();
  }
  template <class T>
  T& AddObstacle(Scene& s, const char* name, Vec3 at) {
    SceneObject& o = s.CreateObject(name);
    o.SetTag("Cones");
    o.SetLocalPosition(at);
    o.AddComponent<Collider>().size = {0.5f, 1, 0.5f};
    return o.AddComponent<T>();
  }
  // The vehicle touches `obstacle` now.
  void Hit(ObstacleContact& obstacle) {
    // Seen from the obstacle: self is its own collider, other the one that touched it. The wall
    // comes through here as an ObstacleContact too, so its extra effects have to work through that
    // base type.
    Contact c;
    c.self = obstacle.Object().GetComponent<Collider>();
    c.other = vehicle;
    obstacle.OnContact(c);
  }
  int Alarms() { return test::TimesPlayed(engine, test::kAlarmClip); }
  Engine engine;
  ParkingLevel level;
  ObstacleContact* a = nullptr;
  ObstacleContact* b = nullptr;
  FixedObstacleContact* wall = nullptr;
  Collider* vehicle = nullptr;
};

TEST_F(ObstacleContactTest, EachObstacleCountsAtMostOneHitInThreeSeconds) {
  Hit(*a);
  engine.RunSeconds(1);
  Hit(*a);  // still ringing from the first
  Hit(*b);  // another obstacle counts on its own
  EXPECT_EQ(level.manager->CollisionCount, 2);
  EXPECT_EQ(level.collisionText->text, "2");
  // 1 s + 2.1 s puts this hit 3.1 s after the first one that counted, but only 2.1 s after the
  // ignored one. It counts, so an ignored hit must not restart the quiet time.
  engine.RunSeconds(2.1);
  Hit(*a);
  EXPECT_EQ(level.manager->CollisionCount, 3);
  EXPECT_EQ(level.collisionText->text, "3");
  EXPECT_EQ(Alarms(), 3);
  EXPECT_FALSE(level.failedMenu->ActiveSelf());
}

TEST_F(ObstacleContactTest, TheQuietTimeIsGameTime) {
  Hit(*a);
  // Half-speed game time: 4 s of frames are only 2 s of game time.
  engine.Time().SetScale(0.5f);
  engine.RunSeconds(4);
  Hit(*a);
  EXPECT_EQ(level.manager->CollisionCount, 1);
  // Paused, no time passes at all.
  engine.Time().SetScale(0);
  engine.RunSeconds(10);
  Hit(*a);
  EXPECT_EQ(level.manager->CollisionCount, 1);
  engine.Time().SetScale(1);
  // Game time since the counted hit: 2 s at half speed, 0 s paused, 1.1 s now, 3.1 s in all and
  // just past the limit.
  engine.RunSeconds(1.1);
  Hit(*a);
  EXPECT_EQ(level.manager->CollisionCount, 2);
}

TEST_F(ObstacleContactTest, OnlyTheVehicleCounts) {
  Contact c;
  c.self = a->Object().GetComponent<Collider>();
  c.other = b->Object().GetComponent<Collider>();
  a->OnContact(c);
  EXPECT_EQ(level.manager->CollisionCount, 0);
}

TEST_F(ObstacleContactTest, TheFourthHitLosesTheLevel) {
  Hit(*a);
  Hit(*b);
  // Lets both cones count a second time: two hits before the wait and two after make four.
  engine.RunSeconds(3.1);
  Hit(*a);
  Hit(*b);
  EXPECT_EQ(level.collisionText->text, "4");
  EXPECT_TRUE(level.failedMenu->ActiveSelf());
  engine.Frame();
  EXPECT_FALSE(level.manager);  // removed from the scene
  // Unlike the fixed wall, a cone leaves the controls shown and the vehicle free to move when the
  // level is lost.
  EXPECT_TRUE(level.controller->ActiveSelf());
  EXPECT_FALSE(level.vehicleBody->IsKinematic());
  // Later hits find no level to count into.
  engine.RunSeconds(3.1);
  // The quiet time is over again, so it is the missing manager that keeps this hit from counting
  // or sounding the alarm.
  Hit(*a);
  EXPECT_EQ(level.collisionText->text, "4");
  EXPECT_EQ(Alarms(), 4);
}

TEST_F(ObstacleContactTest, AFixedObstacleAlsoStopsTheVehicleAndTheClock) {
  // Starts one short of the limit, so a single touch of the wall is the fourth hit.
  level.manager->CollisionCount = 3;
  Hit(*wall);
  EXPECT_TRUE(level.failedMenu->ActiveSelf());
  EXPECT_FALSE(level.controller->ActiveSelf());
  EXPECT_TRUE(level.vehicleBody->IsKinematic());
  EXPECT_FLOAT_EQ(engine.Time().Scale(), 0);
  // The manager goes within one frame even though game time stands still.
  engine.Frame();
  EXPECT_FALSE(level.manager);
}

TEST_F(ObstacleContactTest, AFixedObstacleBelowTheLosingHitOnlyCounts) {
  Hit(*wall);
  EXPECT_EQ(level.manager->CollisionCount, 1);
  EXPECT_TRUE(level.controller->ActiveSelf());
  EXPECT_FLOAT_EQ(engine.Time().Scale(), 1);
}

}  // namespace
}  // namespace ts
