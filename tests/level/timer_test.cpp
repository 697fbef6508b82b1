// The elapsed-time clock: minutes, seconds and hundredths of game time since
// it started, standing still while the game is paused.

#include "level/timer.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

TEST(Timer, ShowsTheGameTimeSinceItStartedAndHoldsWhilePaused) {
  Engine engine;
  Label* label = nullptr;
  engine.Scenes().Add("GamePlay", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Timer");
    label = &o.AddComponent<Label>();
    o.AddComponent<Timer>().timerLabel = *label;
  });
  engine.RunSeconds(3);  // the game has run a while before the level
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  // It starts in the level's first frame, and counts from there.
  engine.Frame(0.5f);
  EXPECT_EQ(label->text, "00 : 00 : 00");
  engine.Frame(0.5f);
  EXPECT_EQ(label->text, "00 : 00 : 50");
  const struct {
    double at;
    const char* shown;
  } marks[] = {{5.25, "00 : 05 : 25"}, {65.25, "01 : 05 : 25"}, {75.5, "01 : 15 : 50"}};
  double now = 0.5;
  for (const auto& m : marks) {
    SCOPED_TRACE(m.shown);
    // 0.25 s frames reach each mark exactly.
    while (now < m.at - 1e-9) {
      engine.Frame(0.25f);
      now += 0.25;
    }
    EXPECT_EQ(label->text, m.shown);
  }
  engine.Time().SetScale(0);
  engine.RunSeconds(10);
  EXPECT_EQ(label->text, "01 : 15 : 50");
  engine.Time().SetScale(1);
  engine.Frame(0.25f);
  EXPECT_EQ(label->text, "01 : 15 : 75");
}

}  // namespace
}  // namespace ts
