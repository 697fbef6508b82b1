// The corner zones of a vehicle-family parking place, fed with stay and leave
// reports in the physics steps of the real frame loop.

#include "level/parking_trigger.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "support/test_parking_scene.h"
#include "vehicle/level_loader.h"

namespace ts {
namespace {

using test::ParkingLevel;

// Stands in for the physics reports: runs `step` in every physics step, where
// the step's duration is the fixed one, as in a real stay report.
class StepFeeder : public Component {
 public:
  TS_COMPONENT(StepFeeder)
  std::function<void()> step;
  void OnFixedStep() override {
    // An empty step reports nothing, which is the state until a test sets one.
    if (step) step();
  }
};

class ParkingTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // With level 3 as the one being played, a win stores 3 + 1 = 4 in the pack pointer.
    LevelLoader::levelno = 3;
    level = test::LoadLevel(engine, test::BuildManagerOnly);
    Scene& s = engine.ActiveScene();
    for (int n = 1; n <= 4; ++n) {
      SceneObject& o = s.CreateObject("Corner" + std::to_string(n));
      // Far from every body: only the reports fed below reach it.
      o.SetLocalPosition({50.0f + 5 * n, 0.5f, 50});
      o.AddComponent<Collider>().isTrigger = true;
      ParkingTrigger& z = o.AddComponent<ParkingTrigger>();
      // Zones are numbered from 1 but flags and the vector from 0: zones[0] has tNum 1 and sets
      // t0.
      z.tNum = n;
      z.tManager = level.manager;
      zones.push_back(&z);
    }
    player = level.vehicle->GetComponent<Collider>();
    SceneObject& trailerObject = s.CreateObject("Trailer");
    trailerObject.SetTag("Trailer");
    trailerObject.SetLocalPosition({0, 0.5f, -6});
    this->trailer = &trailerObject.AddComponent<Collider>();
    SceneObject& coneObject = s.CreateObject("Cone");
    coneObject.SetTag("Cones");
    coneObject.SetLocalPosition({5, 0.5f, 0});
    this->cone = &coneObject.AddComponent<Collider>();
    feeder = &s.CreateObject("Feeder").AddComponent<StepFeeder>();
    // One frame runs before the test body, so the manager and the zones have started when the
    // first report arrives.
    engine.Frame();
  }
  // levelno is static and outlives the fixture, so it is put back for the tests that follow.
  void TearDown() override { LevelLoader::levelno = 0; }
  void AllFlags(bool in) {
    ParkingManager& m = *level.manager;
    m.t0 = m.t1 = m.t2 = m.t3 = m.tFront = m.tBack = in;
  }
  // The vehicle stands fully in, the bar half full, when the level is lost;
  // it stays there afterwards.
  void LoseWhileFilling(const std::function<void()>& lose) {
    // A pointer of 2 can be told from the 4 that a win would store, so finding it unchanged shows
    // that no win took place.
    engine.Prefs().SetInt("2LevelPointer", 2);
    AllFlags(true);
    feeder->step = [&] { zones[0]->OnTriggerStay(*player); };
    engine.RunSeconds(1);
    // If this fails, it ends only the helper, and the level is not lost at all. The test itself
    // goes on.
    ASSERT_TRUE(level.bar->ActiveSelf());
    lose();
    // The half-full bar would need one more second, so three are plenty for a win that should not
    // come.
    engine.RunSeconds(3);
    EXPECT_FALSE(level.finishMenu->ActiveSelf());
    EXPECT_FALSE(level.bar->ActiveSelf());
    EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), 2);
    EXPECT_FALSE(Log::Contains("levelUnlock"));
  }
  Engine engine;
  ParkingLevel level;
  std::vector<ParkingTrigger*> zones;
  Collider* player = nullptr;
  Collider* trailer = nullptr;
  Collider* cone = nullptr;
  StepFeeder* feeder = nullptr;
};

TEST_F(ParkingTriggerTest, EachZoneSetsAndClearsItsOwnCorner) {
  ParkingManager& m = *level.manager;
  // Pointers to the flags in zone order, so that zone n can be compared with flag n in a loop.
  bool* flags[] = {&m.t0, &m.t1, &m.t2, &m.t3};
  for (int n = 0; n < 4; ++n) {
    zones[n]->OnTriggerStay(*player);
    // Nothing clears the flags between the rounds, so after zone index n exactly the flags 0 to n
    // are set.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(*flags[k], k <= n) << "zone " << n + 1;
  }
  // zones[2] has tNum 3, so t2 is the flag that drops while its neighbours stay.
  zones[2]->OnTriggerLeave(*player);
  EXPECT_FALSE(m.t2);
  EXPECT_TRUE(m.t0 && m.t1 && m.t3);
}

TEST_F(ParkingTriggerTest, FullBarAfterTwoSecondsOpensTheFinishWindow) {
  AllFlags(true);
  feeder->step = [&] { zones[0]->OnTriggerStay(*player); };
  engine.RunSeconds(1.9);
  EXPECT_TRUE(level.bar->ActiveSelf());
  // The bar fills in 2 s, so 1.9 s gives 1.9 / 2 = 0.95.
  EXPECT_NEAR(level.barImage->fillAmount, 0.95f, 0.011f);
  EXPECT_FALSE(level.finishMenu->ActiveSelf());
  EXPECT_TRUE(Log::Contains("Parked"));
  engine.RunSeconds(0.2);
  EXPECT_TRUE(level.finishMenu->ActiveSelf());
  EXPECT_FALSE(level.controller->ActiveSelf());
  EXPECT_FALSE(level.bar->ActiveSelf());
  EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), 4);
  EXPECT_TRUE(Log::Contains("4levelUnlock"));
}

TEST_F(ParkingTriggerTest, PackTwoPointerIsSetFromTheLevelWonAndNeverAboveNineteen) {
  struct Row {
    bool stored;
    int pointer, level, expected;
  };
  // A stored pointer of 19 or more ends at 19. Below that, the level won plus one is stored, up to
  // 19, even if it is lower than before: 10 with level 3 becomes 4, and 5 with level 19 stays
  // within 19.
  const Row rows[] = {{true, 19, 3, 19},
                      {true, 25, 3, 19},
                      {true, 10, 3, 4},
                      {false, 0, 0, 1},
                      {true, 18, 18, 19},
                      {true, 5, 7, 8},
                      // The last level, or a car level past the pack, opens no level 20.
                      {true, 5, 19, 19},
                      {false, 0, 30, 19}};
  for (const Row& r : rows) {
    // The engine is shared by the rows, so a row without a stored pointer writes 0 to remove what
    // the row before left.
    if (r.stored)
      engine.Prefs().SetInt("2LevelPointer", r.pointer);
    else
      engine.Prefs().SetInt("2LevelPointer", 0);
    LevelLoader::levelno = r.level;
    zones[1]->targetAmount = 0;  // complete on the first step
    AllFlags(true);
    // With a target of 0 one direct report completes the bar, so no frames are needed.
    zones[1]->OnTriggerStay(*player);
    EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), r.expected) << r.pointer << " " << r.level;
  }
}

TEST_F(ParkingTriggerTest, ATimedOutLevelNeverOpensTheFinishWindow) {
  LoseWhileFilling([&] { level.manager->TimeFailed(); });
}

TEST_F(ParkingTriggerTest, ACrashedLevelNeverOpensTheFinishWindow) {
  LoseWhileFilling([&] { level.manager->CollideFailed(); });
}

TEST_F(ParkingTriggerTest, ATrailerMarksItsCornerButDoesNotFillTheBar) {
  feeder->step = [&] {
    zones[3]->OnTriggerStay(*trailer);
    // All six flags are set in each step, so what keeps the bar empty is the body reported, not a
    // missing flag.
    AllFlags(true);
  };
  // A second longer than the player's own stay would need to fill the bar.
  engine.RunSeconds(3);
  EXPECT_TRUE(level.manager->t3);
  EXPECT_FLOAT_EQ(zones[3]->Amount(), 0);
  EXPECT_FALSE(level.bar->ActiveSelf());
  EXPECT_FALSE(level.finishMenu->ActiveSelf());
}

TEST_F(ParkingTriggerTest, AnyBodyLeavingEmptiesThatZonesBar) {
  AllFlags(true);
  feeder->step = [&] { zones[0]->OnTriggerStay(*player); };
  engine.RunSeconds(1);
  // About 50 is expected after one second, since 100 is reached in two.
  ASSERT_GT(zones[0]->Amount(), 40);
  zones[0]->OnTriggerLeave(*cone);
  EXPECT_FLOAT_EQ(zones[0]->Amount(), 0);
  EXPECT_FALSE(level.bar->ActiveSelf());
  EXPECT_TRUE(level.manager->t0);  // a cone leaving is not the vehicle leaving
  // The trailer counts as part of the vehicle here, so its leaving clears the corner flag, which
  // the cone's did not.
  zones[0]->OnTriggerLeave(*trailer);
  EXPECT_FALSE(level.manager->t0);
}

TEST_F(ParkingTriggerTest, AZoneWithoutACornerNumberStillFillsTheBar) {
  // 9 lies outside the corner numbers 1 to 4, so this zone has no flag to set.
  zones[0]->tNum = 9;
  level.manager->t0 = false;
  zones[0]->OnTriggerStay(*player);
  EXPECT_FALSE(level.manager->t0);
  // The zone cannot set t0 itself any more, so the flags are given by hand. The bar then depends
  // only on the player's stay.
  AllFlags(true);
  feeder->step = [&] { zones[0]->OnTriggerStay(*player); };
  engine.RunSeconds(2.1);
  EXPECT_TRUE(level.finishMenu->ActiveSelf());
}

TEST_F(ParkingTriggerTest, ABarWithASmallerTargetCompletesHalfFull) {
  zones[0]->targetAmount = 50;
  AllFlags(true);
  feeder->step = [&] { zones[0]->OnTriggerStay(*player); };
  // At 50 a second the target of 50 is reached after one second, half the usual time.
  engine.RunSeconds(1.1);
  EXPECT_TRUE(level.finishMenu->ActiveSelf());
  // The image shows the amount out of 100 and not out of the target, so a completed bar of 50
  // stands at one half.
  EXPECT_NEAR(level.barImage->fillAmount, 0.5f, 0.011f);
}

TEST_F(ParkingTriggerTest, ZonesOfAGoneManagerDoNothing) {
  engine.ActiveScene().Destroy(*level.manager);
  // The frame lets the destruction take effect, after which the handle tests as false.
  engine.Frame();
  ASSERT_FALSE(level.manager);
  // The zone still holds its handle to the destroyed manager, so both reports must return without
  // reaching through it.
  zones[0]->OnTriggerStay(*player);
  zones[0]->OnTriggerLeave(*player);
  EXPECT_FALSE(level.finishMenu->ActiveSelf());
}

}  // namespace
}  // namespace ts
