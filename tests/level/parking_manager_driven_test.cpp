// A whole parking level with real physics: the vehicle is driven into the
// place with the vehicle controller, and the sensors, countdown, bar and
// finish follow from what Bullet reports.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/test_parking_scene.h"
#include "vehicle/level_loader.h"

namespace ts {
namespace {

using test::ParkingLevel;

class ParkingLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    LevelLoader::levelno = 0;
    engine.Prefs().SetInt("CarLevelID", 0);
    engine.Prefs().SetInt("CarLevelNum", 1);
    level = test::LoadLevel(engine, test::BuildParkingScene);
    level.manager->timeLimit = true;
    level.manager->minutes = 2;
    engine.Frame();
  }
  bool AllSix() const { return level.manager && level.manager->AllFlagsSet(); }
  int Successes() { return test::TimesPlayed(engine, test::kSuccessClip); }
  Engine engine;
  ParkingLevel level;
};

TEST_F(ParkingLevelTest, StandingInThePlaceSetsAllSixSensors) {
  level.vehicleBody->Teleport({0, 0, test::kPlaceCentre.z}, Quat{});
  engine.RunSeconds(0.5);
  EXPECT_TRUE(AllSix());
  EXPECT_EQ(level.place->material->color, Color::Green());
  engine.RunSeconds(2);
  EXPECT_TRUE(level.finishMenu->ActiveSelf());
  EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), 1);
  engine.RunSeconds(2);
  EXPECT_EQ(Successes(), 1);
  EXPECT_EQ(engine.Prefs().GetInt("CarLevelNum"), 2);
}

TEST_F(ParkingLevelTest, HalfwayInSetsOnlySomeSensors) {
  level.vehicleBody->Teleport({0, 0, test::kPlaceCentre.z - 1.2f}, Quat{});
  engine.RunSeconds(1);
  EXPECT_TRUE(level.manager->t2 && level.manager->t3);
  EXPECT_FALSE(level.manager->tFront || level.manager->tBack);
  EXPECT_EQ(level.countdown->text, "3");
}

// What the player sees, looked at after every frame: when the vehicle got
// fully in, left and came back, what the countdown showed from then on, and
// when the bar and the finish came.
struct Watch {
  Watch(const ParkingLevel& l, Engine& e) : level(&l), engine(&e) {}
  const ParkingLevel* level;
  Engine* engine;
  int frame = 0;
  int inAt = -1, leftAt = -1, backAt = -1;  // first frames of each change
  int barFullAt = -1, finishedAt = -1;
  std::vector<std::string> shown;  // countdown texts since the last time it got in
  bool wasIn = false;

  void operator()() {
    ++frame;
    const bool in = level->manager && level->manager->AllFlagsSet();
    const std::string& text = level->countdown->text;
    if (in && !wasIn) {
      (inAt < 0 ? inAt : backAt) = frame;
      shown = {text};
    } else if (!in && wasIn && leftAt < 0) {
      leftAt = frame;
    } else if (in && shown.back() != text) {
      shown.push_back(text);
    }
    wasIn = in;
    if (barFullAt < 0 && level->finishMenu->ActiveSelf()) barFullAt = frame;
    if (finishedAt < 0 && test::TimesPlayed(*engine, test::kSuccessClip) > 0) finishedAt = frame;
  }
  // Frames until the level is won, at most `max`.
  void RunUntilFinished(int max) {
    for (int i = 0; i < max && finishedAt < 0; ++i) {
      engine->Frame();
      (*this)();
    }
  }
  static double Seconds(int frames) { return frames / 60.0; }
};

TEST_F(ParkingLevelTest, DrivenIntoThePlaceTheLevelIsWon) {
  EXPECT_FALSE(AllSix());
  Watch watch(level, engine);
  ASSERT_TRUE(test::DriveTo(engine, level, test::kPlaceCentre.z, 20, std::ref(watch)));
  ASSERT_TRUE(AllSix()) << "t0 " << level.manager->t0 << " t1 " << level.manager->t1 << " t2 "
                        << level.manager->t2 << " t3 " << level.manager->t3 << " front "
                        << level.manager->tFront << " back " << level.manager->tBack;
  ASSERT_GE(watch.inAt, 0);
  EXPECT_EQ(level.place->material->color, Color::Green());
  EXPECT_EQ(level.manager->CollisionCount, 0);

  watch.RunUntilFinished(6 * 60);
  EXPECT_EQ(watch.leftAt, -1) << "left the place at frame " << watch.leftAt;
  // Counted from the frame it got fully in: "3" in that very frame, then
  // "2" and "1"; the bar is full at 2 s, and the finish window opening then
  // is the win, before the controller's own 4 s are up.
  EXPECT_EQ(watch.shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_NEAR(Watch::Seconds(watch.barFullAt - watch.inAt), 2, 0.1);
  EXPECT_EQ(watch.finishedAt, watch.barFullAt);
  EXPECT_FALSE(level.countdown->Object().ActiveSelf());
  EXPECT_FALSE(level.controller->ActiveSelf());
  EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), 1);
  EXPECT_EQ(Successes(), 1);
  EXPECT_EQ(engine.Prefs().GetInt("CarLevelNum"), 2);
  // The clock started at 02:59 and stops at the win; what is left is the best time.
  EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("CarMinutes0"), 2);
  EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("CarSeconds0"), level.manager->seconds);
  EXPECT_GT(level.manager->seconds, 40);
  EXPECT_TRUE(level.vehicleBody->IsKinematic());
}

TEST_F(ParkingLevelTest, BackingOutAndReturningRestartsTheCountdown) {
  // A bar slower than the controller's 4 s, so the controller's own rule is
  // what ends the level here.
  for (auto& corner : level.corners) corner->speed = 20;
  Watch watch(level, engine);
  ASSERT_TRUE(test::DriveTo(engine, level, test::kPlaceCentre.z, 20, std::ref(watch)));
  ASSERT_GE(watch.inAt, 0);
  // Stand in the place into the fourth second, then back out.
  while (watch.frame < watch.inAt + 3 * 60) {
    engine.Frame();
    watch();
  }
  EXPECT_EQ(level.countdown->text, "0");
  ASSERT_TRUE(test::DriveTo(engine, level, test::kPlaceCentre.z - 1.5f, 5, std::ref(watch)));
  ASSERT_GE(watch.leftAt, 0);
  const double leftAfter = Watch::Seconds(watch.leftAt - watch.inAt);
  EXPECT_GT(leftAfter, 3.0);
  EXPECT_LT(leftAfter, 3.9);
  EXPECT_FALSE(AllSix());
  EXPECT_EQ(level.countdown->text, "3");
  EXPECT_EQ(level.place->material->color, Color::White());
  EXPECT_EQ(Successes(), 0);

  ASSERT_TRUE(test::DriveTo(engine, level, test::kPlaceCentre.z, 8, std::ref(watch)));
  ASSERT_GE(watch.backAt, 0);
  watch.RunUntilFinished(6 * 60);
  EXPECT_EQ(watch.shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_NEAR(Watch::Seconds(watch.finishedAt - watch.backAt), 4, 0.05);
  EXPECT_EQ(Successes(), 1);
}

TEST_F(ParkingLevelTest, DrivingIntoTheBarrierCountsOneHit) {
  auto* car = level.vehicle->GetComponent<VehicleController>();
  for (int i = 0; i < 8 * 60 && level.manager->CollisionCount == 0; ++i) {
    car->Drive(0, 1, 0, 0, false);
    engine.Frame();
  }
  EXPECT_EQ(level.manager->CollisionCount, 1);
  EXPECT_EQ(level.collisionText->text, "1");
  EXPECT_EQ(test::TimesPlayed(engine, test::kAlarmClip), 1);
  EXPECT_TRUE(level.controller->ActiveSelf());
  // Pressed against it, the barrier counts no more within 3 s.
  for (int i = 0; i < 120; ++i) {
    car->Drive(0, 1, 0, 0, false);
    engine.Frame();
  }
  EXPECT_EQ(level.manager->CollisionCount, 1);
}

}  // namespace
}  // namespace ts
