// "Day_Car", the timed pack: the level chosen on the board is the one shown,
// timed, recorded and unlocked from; the car family's progress stays its own;
// the time-out and the win windows lead on with time and sound running.

#include "scenes/day_car_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "level/parking_manager.h"
#include "level/timer_counter_rcc.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/render_queue.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "vehicle/level_loader.h"

namespace ts {
namespace {

class DayCarScene : public test::GameSceneTest {
 protected:
  void TearDown() override {
    LevelLoader::levelno = 0;
    engine.Audio().SetListenerPaused(false);
  }
  void Open(int level) {
    P().SetInt("Mode", 2);
    P().SetInt("2Level", level);
    LevelLoader::levelno = level;
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kDayCar));
  }
  void Click(const std::string& path) { ClickShown(path); }
  std::string ShownLevel() {
    std::string shown;
    for (auto& level : At("/LevelLoader/Levels")->Children())
      if (level->ActiveSelf()) shown += level->Name();
    return shown;
  }
  void Park(int level) {
    SceneObject* place = At("/LevelLoader/Levels/Level " + std::to_string(level) + "/Place");
    SceneObject* car = engine.ActiveScene().FindWithTag("Player");
    ASSERT_NE(place, nullptr);
    ASSERT_NE(car, nullptr);
    Vec3 at = place->WorldPosition();
    at.y = car->WorldPosition().y;
    car->GetComponent<RigidBody>()->Teleport(at, place->WorldRotation());
  }
};

// The board's pack-2 level 5 after a car level 2 was played (and an old
// level number left in the scene's static): level 5 is shown, on level 5's
// clock, and its win keeps "2L5" and opens level 6, leaving every car-level
// key as it was.
TEST_F(DayCarScene, TheBoardsChoiceIsTheLevelShownTimedAndRecorded) {
  PrefStore& prefs = engine.Prefs();
  prefs.SetInt("CarLevelID", 2);
  prefs.SetInt("CarLevelNum", 3);
  prefs.SetInt("CarID", 1);
  prefs.SetInt("2LevelPointer", 5);
  Open(5);
  LevelLoader::levelno = 9;  // what a stale static would hold
  engine.Frame();
  EXPECT_NE(RenderQueue::ChooseCamera(engine.ActiveScene()), nullptr);
  engine.RunSeconds(0.5);
  EXPECT_EQ(ShownLevel(), "Level 5");
  EXPECT_EQ(LevelLoader::levelno, 5);
  EXPECT_EQ(engine.ActiveScene().FindWithTag("Player")->Name(), "Saloon");
  EXPECT_EQ(Text("/Canvas/Clock/Time"), "02 : 09");
  EXPECT_EQ(Text("/Canvas/LevelTitle"), "Level 6  Row of cars");

  Park(5);
  engine.RunSeconds(2.5);
  ASSERT_TRUE(At("/Canvas/FinishMenu")->ActiveSelf());
  EXPECT_EQ(Text("/Canvas/FinishMenu/Reward/Amount"), "500");
  EXPECT_EQ(prefs.GetInt("2L5"), 3);
  EXPECT_EQ(prefs.GetInt("2LevelPointer"), 6);
  EXPECT_EQ(prefs.GetInt("Cash"), 500);
  EXPECT_TRUE(At("/Canvas/FinishMenu/Buttons/Next")->ActiveSelf());
  auto* manager = At("/LevelLoader/Levels/Level 5/Manager")->GetComponent<ParkingManager>();
  EXPECT_TRUE(manager->Finished());

  EXPECT_EQ(prefs.GetInt("CarLevelID"), 2);
  EXPECT_EQ(prefs.GetInt("CarLevelNum"), 3);
  for (const char* key : {"CarMinutes2", "CarSeconds2", "CarMinutes5", "CarSeconds5"})
    EXPECT_FALSE(prefs.HasKey(key)) << key;

  // The clocks stopped when the window opened, and time with them: no
  // time-out comes behind it.
  EXPECT_EQ(engine.Time().Scale(), 0);
  const std::string clock = Text("/Canvas/Clock/Time"), taken = Text("/Canvas/Elapsed");
  EXPECT_EQ(taken.substr(0, 7), "00 : 02");  // parked at 0.5 s, the bar full 2 s later
  engine.RunSeconds(200);
  EXPECT_EQ(Text("/Canvas/Clock/Time"), clock);
  EXPECT_EQ(Text("/Canvas/Elapsed"), taken);
  EXPECT_FALSE(At("/Canvas/FailedMenuTime")->ActiveSelf());
  EXPECT_EQ(Log::Count("Times UP"), 0u);

  // Next plays level 6, running; the pointer stays where the win of level 5 put it.
  Click("/Canvas/FinishMenu/Buttons/Next");
  engine.Frame();
  EXPECT_EQ(engine.Time().Scale(), 1);
  EXPECT_EQ(prefs.GetInt("2Level"), 6);
  EXPECT_EQ(prefs.GetInt("2LevelPointer"), 6);
  engine.RunFrames(2);
  EXPECT_EQ(ShownLevel(), "Level 6");
  EXPECT_EQ(LevelLoader::levelno, 6);
  EXPECT_EQ(prefs.GetInt("2LevelPointer"), 6);
}

// Out of time: the failure after 9 + 58 x minutes seconds, said once, with
// the game silent and stopped; Retry plays the same level, running and heard.
TEST_F(DayCarScene, TheTimeOutStopsEverythingAndRetryPlaysTheLevelAgain) {
  Open(7);
  // A level of 0 minutes: the clock reads the table when it starts.
  engine.ActiveScene().FindComponent<TimerCounterRCC>()->LevelTime[7] = 0;
  engine.Frame();
  EXPECT_EQ(Text("/Canvas/Clock/Time"), "00 : 09");
  const double start = engine.Time().Now();
  while (!At("/Canvas/FailedMenuTime")->ActiveSelf() && engine.Time().Now() - start < 20)
    engine.Frame();
  EXPECT_NEAR(engine.Time().Now() - start, 9, 0.1);
  EXPECT_EQ(Log::Count("Times UP"), 1u);
  EXPECT_TRUE(engine.Audio().ListenerPaused());
  EXPECT_EQ(engine.Time().Scale(), 0);
  EXPECT_FALSE(At("/Canvas/Controls")->ActiveSelf());
  EXPECT_EQ(Text("/Canvas/Clock/Time"), "00 : 00");
  engine.RunSeconds(5);
  EXPECT_EQ(Log::Count("Times UP"), 1u);

  Click("/Canvas/FailedMenuTime/Buttons/Retry");
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Day_Car");
  EXPECT_EQ(engine.Time().Scale(), 1);
  EXPECT_FALSE(engine.Audio().ListenerPaused());
  engine.RunSeconds(1.5);
  EXPECT_EQ(ShownLevel(), "Level 7");
  EXPECT_EQ(Text("/Canvas/Clock/Time"), "02 : 08");
  EXPECT_TRUE(At("/Canvas/Controls")->ActiveSelf());
}

// The last level's window has no Next; its Levels button goes back to the board.
TEST_F(DayCarScene, TheLastLevelLeadsBackToTheBoard) {
  engine.Prefs().SetInt("2LevelPointer", 19);
  Open(19);
  engine.RunSeconds(0.5);
  Park(19);
  engine.RunSeconds(2.5);
  ASSERT_TRUE(At("/Canvas/FinishMenu")->ActiveSelf());
  EXPECT_FALSE(At("/Canvas/FinishMenu/Buttons/Next")->ActiveSelf());
  EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), 19);
  Click("/Canvas/FinishMenu/Buttons/Levels");
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "LevelBoard");
}

// A stored level the pack lacks plays level 0, and everything follows it.
TEST_F(DayCarScene, AStoredLevelOutsideThePackPlaysTheFirst) {
  for (int stored : {99, 20, -3}) {
    SCOPED_TRACE(stored);
    Log::Clear();
    Open(stored);
    engine.RunSeconds(0.5);
    EXPECT_EQ(ShownLevel(), "Level 0");
    EXPECT_EQ(engine.Prefs().GetInt("2Level"), 0);
    EXPECT_EQ(LevelLoader::levelno, 0);
    EXPECT_EQ(Text("/Canvas/Clock/Time"), "03 : 09");
    EXPECT_EQ(Text("/Canvas/LevelTitle"), "Level 1  Ticket in");
    EXPECT_EQ(
        Log::Count("2Level " + std::to_string(stored) + " is not a level here, playing level 0"),
        1u);
  }
}

// Paused from the controls (or Escape), left for the board from the panel.
TEST_F(DayCarScene, PausesAndLeavesForTheBoard) {
  Open(0);
  engine.RunSeconds(1);
  const std::string clock = Text("/Canvas/Clock/Time");
  Click("/Canvas/Controls/Pause");
  EXPECT_EQ(engine.Time().Scale(), 0);
  EXPECT_TRUE(At("/Canvas/PauseMenu")->ActiveSelf());
  engine.RunSeconds(3);
  EXPECT_EQ(Text("/Canvas/Clock/Time"), clock);
  Click("/Canvas/PauseMenu/Buttons/Exit");
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "LevelBoard");
  EXPECT_EQ(engine.Time().Scale(), 1);
}

}  // namespace
}  // namespace ts
