// The level controller of the parking levels: countdown, finish, best times,
// unlocking, the level clock and the failures, on the real frame loop.

#include "level/parking_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/level_countdown.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "support/test_parking_scene.h"

namespace ts {
namespace {

using test::ParkingLevel;

// The six flags are set by hand here instead of by sensors, so a test knows the exact frame in
// which the vehicle counts as in, and can compare whole frame counts.
class ParkingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  // Called by each test and not by SetUp, so that a test can write its level preferences before
  // the scene is loaded.
  ParkingLevel Load() { return test::LoadLevel(engine, test::BuildManagerOnly); }
  // Puts the whole vehicle in or out at once. The flags keep their value over the following
  // frames, so one call is enough for a whole countdown.
  static void SetFlags(ParkingManager& m, bool in) {
    m.t0 = m.t1 = m.t2 = m.t3 = m.tFront = m.tBack = in;
  }
  int Successes() { return test::TimesPlayed(engine, test::kSuccessClip); }
  int Losses() { return test::TimesPlayed(engine, test::kLostClip); }
  // Frames until the success clip plays, at most `limit`; -1 if it never does.
  int FramesUntilSuccess(int limit) {
    // Counting starts at 1 and the clip is looked for after each frame, so the result is the
    // number of frames run, the winning one included. It suits a first win: if the clip had
    // already played, the answer would be 1.
    for (int i = 1; i <= limit; ++i) {
      engine.Frame();
      if (Successes() > 0) return i;
    }
    return -1;
  }
  PrefStore& Prefs() { return engine.Prefs(); }
  Engine engine;
};

TEST_F(ParkingManagerTest, CountsDownAndFinishesFourSecondsAfterTheVehicleIsIn) {
  Prefs().SetInt("CarLevelID", 2);
  // Three levels are open and levels count from 0, so level 2 is the newest one and winning it
  // opens a fourth.
  Prefs().SetInt("CarLevelNum", 3);
  ParkingLevel level = Load();
  level.manager->minutes = 1;
  level.manager->seconds = 20;
  engine.Frame();
  EXPECT_EQ(level.countdown->text, "3");
  EXPECT_EQ(level.place->material->color, Color::White());

  SetFlags(*level.manager, true);
  std::vector<std::string> shown;
  int finished = -1;
  for (int i = 1; i <= 300 && finished < 0; ++i) {
    engine.Frame();
    // Only changes are recorded, so the texts of some 240 frames shrink to the four that differ.
    if (shown.empty() || shown.back() != level.countdown->text)
      shown.push_back(level.countdown->text);
    if (i == 1) {
      EXPECT_EQ(level.countdown->text, "3");
    }
    // Frame 211 is 3.5 s after the first frame with all flags set. The countdown already reads 0
    // there, but the finish is still half a second away.
    if (i == 1 + 3 * 60 + 30) {
      EXPECT_EQ(level.countdown->text, "0");
    }
    if (Successes() > 0) finished = i;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  // Four seconds of frames after the first frame with all six flags.
  EXPECT_EQ(finished, 1 + 240);
  EXPECT_EQ(level.place->material->color, Color::Green());
  EXPECT_TRUE(level.manager->Finished());
  // No time limit is set, so the clock stands still and the stored time is exactly the 1:20 given
  // above. The 2 in the key is the level ID.
  EXPECT_FLOAT_EQ(Prefs().GetFloat("CarMinutes2"), 1);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("CarSeconds2"), 20);
  EXPECT_EQ(Prefs().GetInt("CarLevelNum"), 4);
  EXPECT_TRUE(level.vehicleBody->IsKinematic());
  // The finish acts once.
  engine.RunSeconds(5);
  EXPECT_EQ(Successes(), 1);
  EXPECT_EQ(Prefs().GetInt("CarLevelNum"), 4);
}

TEST_F(ParkingManagerTest, AVehicleInsideFromTheFirstFrameCountsDownFromThree) {
  ParkingLevel level = Load();
  SetFlags(*level.manager, true);
  engine.Frame();
  EXPECT_EQ(level.countdown->text, "3");
  // The frame above was already the first one with the flags set, so 240 are left and not 241 as
  // in the test before.
  EXPECT_EQ(FramesUntilSuccess(300), 240);
}

TEST_F(ParkingManagerTest, LeavingForAMomentRestartsTheCountdownFromThree) {
  ParkingLevel level = Load();
  engine.Frame();
  SetFlags(*level.manager, true);
  // Half a second before the finish, so the check for it is still pending when the flag drops.
  engine.RunSeconds(3.5);
  EXPECT_EQ(level.countdown->text, "0");
  // One flag out of six is enough to count as having left, even for a single frame.
  level.manager->t2 = false;
  engine.Frame();
  EXPECT_EQ(level.countdown->text, "3");
  EXPECT_EQ(level.place->material->color, Color::White());
  EXPECT_FALSE(level.bar->ActiveSelf());
  level.manager->t2 = true;
  // The check that was pending when the vehicle left must not finish early:
  // the finish comes 4 s after the first frame back in.
  EXPECT_EQ(FramesUntilSuccess(300), 1 + 240);
}

TEST_F(ParkingManagerTest, HidingTheLevelWhileParkedStillFinishesAfterItIsBack) {
  ParkingLevel level = Load();
  engine.Frame();
  SetFlags(*level.manager, true);
  engine.RunSeconds(2);
  // Hiding the object stops its routines, the pending finish check with them.
  level.managerObject->SetActive(false);
  engine.RunSeconds(3);
  EXPECT_EQ(Successes(), 0);
  // The flags were not touched while the object was hidden, so the first frame back sees the
  // vehicle in and starts a full four seconds. The two seconds from before do not count.
  level.managerObject->SetActive(true);
  EXPECT_EQ(FramesUntilSuccess(300), 1 + 240);
}

TEST_F(ParkingManagerTest, ClockMinutesLastFiftyNineSecondsAndRunOutAsATimeOut) {
  ParkingLevel level = Load();
  level.manager->timeLimit = true;
  level.manager->minutes = 1;
  level.manager->seconds = 59;
  engine.Frame();
  EXPECT_TRUE(level.timeDownMenu->ActiveSelf());
  // The first frame already takes 1/60 s from the 59, and the text drops the fraction: 58.98 is
  // shown as 58.
  EXPECT_EQ(level.clock->text, "01:58");

  std::vector<std::string> shown{level.clock->text};
  int frames = 1;
  // The frame limit, 130 s, lies above the expected 118 s, so a clock that never runs out fails
  // the test instead of hanging it.
  while (!level.failedMenuTime->ActiveSelf() && frames < 130 * 60) {
    engine.Frame();
    ++frames;
    if (shown.back() != level.clock->text) shown.push_back(level.clock->text);
  }
  auto at = std::find(shown.begin(), shown.end(), "01:00");
  ASSERT_NE(at, shown.end());
  ASSERT_NE(at + 1, shown.end());
  // The next minute starts at 59 and has lost a fraction by the time it is drawn, so 00:59 does
  // not appear after 01:00.
  EXPECT_EQ(*(at + 1), "00:58");
  // Two minutes of 59 s each, 1:59 down to 1:00 and 0:59 down to 0:00, make 118 s.
  EXPECT_NEAR(frames / 60.0, 118, 0.1);
  EXPECT_EQ(level.clock->text, "00:00");
  EXPECT_FALSE(level.countdown->Object().ActiveSelf());
  EXPECT_FALSE(level.controller->ActiveSelf());
  EXPECT_TRUE(level.vehicleBody->IsKinematic());
  EXPECT_FALSE(level.manager->Enabled());
  EXPECT_EQ(Losses(), 1);
}

TEST_F(ParkingManagerTest, NoClockPanelWithoutATimeLimit) {
  ParkingLevel level = Load();
  // The panel is opened by hand first, so finding it closed shows that the manager closes it and
  // not just that it started hidden.
  level.timeDownMenu->SetActive(true);
  engine.RunSeconds(2);
  EXPECT_FALSE(level.timeDownMenu->ActiveSelf());
  // The seconds still have their starting value after two seconds of frames, so the clock did not
  // run.
  EXPECT_FLOAT_EQ(level.manager->seconds, 59);
}

TEST_F(ParkingManagerTest, TimeScaleZeroHoldsCountdownFinishAndClock) {
  ParkingLevel level = Load();
  level.manager->timeLimit = true;
  level.manager->minutes = 2;
  engine.Frame();
  SetFlags(*level.manager, true);
  engine.RunSeconds(1.5);
  const std::string countdown = level.countdown->text;
  const std::string clock = level.clock->text;
  engine.Time().SetScale(0);
  // The frames keep running at scale 0, so this catches anything that counts frames or real time
  // instead of scaled time.
  engine.RunSeconds(10);
  EXPECT_EQ(level.countdown->text, countdown);
  EXPECT_EQ(level.clock->text, clock);
  EXPECT_EQ(Successes(), 0);
  engine.Time().SetScale(1);
  const int left = FramesUntilSuccess(400);
  // 1.5 of the 4 seconds had passed before the pause, which leaves 2.5. The tolerance of 0.05 s is
  // three frames.
  EXPECT_NEAR(left / 60.0, 2.5, 0.05);
}

// One win against an earlier record: the record, the time left at the win, and the record expected
// afterwards. More time left is better. Minutes decide first, and seconds count only when the
// minutes are equal.
struct BestTimeCase {
  bool stored;
  float storedMinutes, storedSeconds;
  float minutes, seconds;
  float bestMinutes, bestSeconds;
};

TEST_F(ParkingManagerTest, KeepsTheBestRemainingTime) {
  const BestTimeCase cases[] = {
      {true, 2, 30, 2, 10, 2, 30},        // less time left: nothing written
      {true, 2, 30, 2, 40.5f, 2, 40.5f},  // same minutes, more seconds
      {true, 2, 30, 3, 5, 3, 5},          // more minutes: both
      {true, 2, 30, 1, 59, 2, 30},        // fewer minutes, more seconds: nothing
      {false, 0, 0, 0, 59, 0, 59},        // first finish without a time limit
  };
  for (const BestTimeCase& c : cases) {
    // Each case gets its own engine, so no record or played clip carries over from the case
    // before.
    Engine e;
    e.Prefs().SetInt("TruckLevelID", 12);
    if (c.stored) {
      e.Prefs().SetFloat("TruckMinutes12", c.storedMinutes);
      e.Prefs().SetFloat("TruckSeconds12", c.storedSeconds);
    }
    ParkingLevel level = test::LoadLevel(e, test::BuildManagerOnly);
    // The family gives the key its prefix and TruckLevelID its number, which together make
    // TruckMinutes12.
    level.manager->vType = VehicleType::Truck;
    level.manager->minutes = c.minutes;
    level.manager->seconds = c.seconds;
    e.Frame();
    SetFlags(*level.manager, true);
    e.RunSeconds(4.2);
    ASSERT_TRUE(level.manager->Finished());
    EXPECT_FLOAT_EQ(e.Prefs().GetFloat("TruckMinutes12"), c.bestMinutes)
        << c.minutes << ":" << c.seconds;
    EXPECT_FLOAT_EQ(e.Prefs().GetFloat("TruckSeconds12"), c.bestSeconds)
        << c.minutes << ":" << c.seconds;
    // In the last case the minutes left are 0, no more than a missing record reads as, so only the
    // seconds key is written and the minutes key stays absent.
    EXPECT_EQ(e.Prefs().HasKey("TruckMinutes12"), c.stored || c.bestMinutes > c.storedMinutes);
  }
}

// `open` is the number of open levels and `level` the one won, counted from 0, so the newest open
// level is `open` - 1. With 4 open, winning level 3 gives 5, while winning level 2 leaves 4.
struct UnlockCase {
  VehicleType type;
  int open, level, expected;
};

TEST_F(ParkingManagerTest, WinningTheNewestOpenLevelOpensTheNext) {
  const UnlockCase cases[] = {
      {VehicleType::Car, 4, 3, 5},     // newest open level
      {VehicleType::Car, 4, 2, 4},     // an older level
      {VehicleType::Bus, 4, 7, 4},     // beyond the open ones
      {VehicleType::Bus, 60, 59, 61},  // no upper bound
      {VehicleType::Truck, 0, 0, 0},   // missing count: nothing unlocks
  };
  for (const UnlockCase& c : cases) {
    Engine e;
    const std::string family(c.type == VehicleType::Car   ? "Car"
                             : c.type == VehicleType::Bus ? "Bus"
                                                          : "Truck");
    // A count of 0 leaves the key out altogether, which is the missing count of the last case.
    if (c.open) e.Prefs().SetInt(family + "LevelNum", c.open);
    e.Prefs().SetInt(family + "LevelID", c.level);
    ParkingLevel level = test::LoadLevel(e, test::BuildManagerOnly);
    level.manager->vType = c.type;
    e.Frame();
    SetFlags(*level.manager, true);
    e.RunSeconds(4.2);
    EXPECT_EQ(e.Prefs().GetInt(family + "LevelNum"), c.expected) << family << " level " << c.level;
  }
}

TEST_F(ParkingManagerTest, AnUnknownFamilyWritesNoKey) {
  ParkingLevel level = Load();
  // A value outside the three families, for which no key prefix exists.
  level.manager->vType = static_cast<VehicleType>(7);
  engine.Frame();
  // Counted after the first frame, so that keys written at the start of the level do not disturb
  // the comparison with the count after the finish.
  const size_t keys = Prefs().Size();
  SetFlags(*level.manager, true);
  engine.RunSeconds(4.2);
  EXPECT_TRUE(level.manager->Finished());
  EXPECT_EQ(Prefs().Size(), keys);
  EXPECT_EQ(level.manager->ReadBestTime(), "Best Time : 00:00");
}

TEST_F(ParkingManagerTest, OddHitCountsFinishWithoutTheSuccessSound) {
  // With 0 and 2 hits the clip plays, with 1 and 3 it does not. The best time is stored and the
  // vehicle is stopped in all four cases.
  for (int hits = 0; hits <= 3; ++hits) {
    Engine e;
    e.Prefs().SetInt("CarLevelID", 1);
    ParkingLevel level = test::LoadLevel(e, test::BuildManagerOnly);
    level.manager->CollisionCount = hits;
    level.manager->minutes = 4;
    e.Frame();
    SetFlags(*level.manager, true);
    e.RunSeconds(4.2);
    EXPECT_EQ(test::TimesPlayed(e, test::kSuccessClip), hits % 2 == 0 ? 1 : 0) << hits;
    EXPECT_FLOAT_EQ(e.Prefs().GetFloat("CarMinutes1"), 4) << hits;
    EXPECT_TRUE(level.vehicleBody->IsKinematic()) << hits;
  }
}

TEST_F(ParkingManagerTest, AFailedLevelCannotBeWonAfterwards) {
  Prefs().SetInt("CarLevelNum", 1);
  ParkingLevel level = Load();
  engine.Frame();
  SetFlags(*level.manager, true);
  // Halfway through the four seconds, so a finish check is pending when the level fails.
  engine.RunSeconds(2);
  level.manager->CollideFailed();
  EXPECT_TRUE(level.failedMenu->ActiveSelf());
  // A crash leaves the countdown object visible, unlike a time-out, which hides it.
  EXPECT_TRUE(level.countdown->Object().ActiveSelf());
  EXPECT_FALSE(level.controller->ActiveSelf());
  EXPECT_EQ(level.clock->text, "00:00");
  EXPECT_TRUE(level.vehicleBody->IsKinematic());
  // Long enough to pass the moment when the pending check would have finished the level.
  engine.RunSeconds(5);
  EXPECT_EQ(Successes(), 0);
  EXPECT_FALSE(level.manager->Finished());
  EXPECT_EQ(Prefs().GetInt("CarLevelNum"), 1);
  // No CarLevelID is stored, so the level reads as 0 and a win would have written this key.
  EXPECT_FALSE(Prefs().HasKey("CarSeconds0"));
  EXPECT_EQ(Losses(), 1);
}

TEST_F(ParkingManagerTest, ASeparateCountdownFailsEveryFrameButTheSoundPlaysOnce) {
  ParkingLevel level = Load();
  LevelCountdown& countdown = level.managerObject->AddComponent<LevelCountdown>();
  countdown.secondsLeft = 1;
  // 0.9 s and then 1.1 s lie on either side of the one second given to the countdown.
  engine.RunSeconds(0.9);
  EXPECT_FALSE(level.failedMenuTime->ActiveSelf());
  engine.RunSeconds(0.2);
  EXPECT_TRUE(level.failedMenuTime->ActiveSelf());
  // Another window shown on top later is closed again by the repeated time-out.
  level.failedMenuTime->SetActive(false);
  // A single frame opens the window again, which shows that the time-out is reported anew in each
  // frame and not just once.
  engine.Frame();
  EXPECT_TRUE(level.failedMenuTime->ActiveSelf());
  engine.RunSeconds(2);
  EXPECT_EQ(Losses(), 1);
  EXPECT_FALSE(level.countdown->Object().ActiveSelf());
}

TEST_F(ParkingManagerTest, TimeTexts) {
  ParkingLevel level = Load();
  engine.Frame();
  struct Row {
    float minutes, seconds;
    const char* best;
    const char* current;
  };
  // The fraction of a second is dropped, not rounded: 5.7 gives 05 and 9.99 gives 09. Both parts
  // are padded to two digits.
  const Row rows[] = {
      {3, 5.7f, "Best Time : 03:05", "CurrentTime : 03:05"},
      {12, 30, "Best Time : 12:30", "CurrentTime : 12:30"},
      {0, 9.99f, "Best Time : 00:09", "CurrentTime : 00:09"},
      {0, 0, "Best Time : 00:00", "CurrentTime : 00:00"},
  };
  // Set after the level was loaded, so the level ID has to be read when the text is asked for.
  Prefs().SetInt("CarLevelID", 5);
  for (const Row& r : rows) {
    Prefs().SetFloat("CarMinutes5", r.minutes);
    Prefs().SetFloat("CarSeconds5", r.seconds);
    level.manager->minutes = r.minutes;
    level.manager->seconds = r.seconds;
    EXPECT_EQ(level.manager->ReadBestTime(), r.best);
    EXPECT_EQ(level.manager->ReadCurrentTIme(), r.current);
  }
}

}  // namespace
}  // namespace ts
