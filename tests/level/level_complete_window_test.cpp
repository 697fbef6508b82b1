// The finish window says what the win was: the time it took, on a clock the
// time left and the best kept (and whether this was it), and what it opened.

#include "level/level_complete_window.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "support/test_parking_scene.h"

namespace ts {
namespace {

struct Win {
  std::string took, best, opened;
};

// Level 0 of the car levels won after `seconds` standing in the place, with
// a clock of one minute when `clock`, the stored best being `bestSeconds`
// left of its first minute; `open` levels open before.
Win WinLevel(bool clock, float bestSeconds, int open) {
  Log::SetEcho(false);
  Engine engine;
  engine.Prefs().SetInt("CarLevelID", 0);
  engine.Prefs().SetInt("CarLevelNum", open);
  engine.Prefs().SetFloat("CarMinutes0", 0);
  engine.Prefs().SetFloat("CarSeconds0", bestSeconds);
  test::ParkingLevel level = test::LoadLevel(engine, test::BuildManagerOnly);
  ParkingManager& m = *level.manager;
  m.vType = VehicleType::Car;
  m.timeLimit = clock;
  m.minutes = 0;
  m.seconds = 59;
  auto& window = level.finishMenu->AddComponent<LevelCompleteWindow>();
  window.manager = level.manager;
  window.levelCount = 10;
  SceneObject& canvas = *level.finishMenu->Parent();
  window.timeText = canvas.AddChild("Times").AddComponent<Label>();
  window.bestText = canvas.AddChild("Best").AddComponent<Label>();
  window.openedText = canvas.AddChild("Opened").AddComponent<Label>();
  engine.RunSeconds(6);  // drives up to the place
  m.t0 = m.t1 = m.t2 = m.t3 = m.tFront = m.tBack = true;
  engine.RunSeconds(4.2);
  EXPECT_TRUE(m.Finished());
  level.finishMenu->SetActive(true);
  return {window.timeText->text, window.bestText->text, window.openedText->text};
}

TEST(LevelCompleteWindow, SaysWhatTheWinWas) {
  // Without a clock: the time taken and the level it opened.
  Win plain = WinLevel(false, 0, 1);
  EXPECT_EQ(plain.took, "Parked in 0:10");
  EXPECT_EQ(plain.best, "");
  EXPECT_EQ(plain.opened, "Level 2 is open");
  // On a clock, a new best (about 48 s left against 30 kept).
  Win better = WinLevel(true, 30, 1);
  EXPECT_EQ(better.took.rfind("Parked in 0:10    Time left 00:4", 0), 0u) << better.took;
  EXPECT_EQ(better.best.rfind("New best: 00:4", 0), 0u) << better.best;
  // Slower than the best kept, and an older level: no new best, nothing opened.
  Win slower = WinLevel(true, 55, 3);
  EXPECT_EQ(slower.best, "Best: 00:55 left");
  EXPECT_EQ(slower.opened, "");
}

}  // namespace
}  // namespace ts
