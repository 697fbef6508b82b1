// The clock of the timed pack's levels: the label's figures as it runs down
// from the level's minutes plus 10 seconds, and the time-out it ends in.

#include "level/timer_counter_rcc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class TimerCounterRCCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    engine.Scenes().Add("Day_Car", [this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      label = &canvas.AddChild("Time").AddComponent<Label>();
      failed = &canvas.AddChild("Failed");
      failed->SetActive(false);
      controls = &canvas.AddChild("Controls");
      clock = &s.CreateObject("Clock").AddComponent<TimerCounterRCC>();
      clock->TimeText = *label;
      clock->LevelTime = {3, 2, 0, 1, 12};
      clock->Failed = failed;
      clock->Controls = controls;
    });
  }
  void Open(int level) {
    engine.Prefs().SetInt("2Level", level);
    ASSERT_TRUE(engine.LoadSceneNow("Day_Car"));
    start = engine.Time().Now();
    engine.Frame();
  }
  // Runs frames until the label shows `text`; the game time that took, or
  // -1 when it did not come within `limit` seconds.
  double Until(const std::string& text, double limit = 200) {
    while (engine.Time().Now() - start < limit) {
      if (label->text == text) return engine.Time().Now() - start;
      engine.Frame();
    }
    return -1;
  }

  Engine engine;
  TimerCounterRCC* clock = nullptr;
  Label* label = nullptr;
  SceneObject *failed = nullptr, *controls = nullptr;
  double start = 0;
};

// Two minutes: 02 : 09 at once, 02 : 01 then 01 : 59 (the seconds wrap below
// 1, so 00 never shows but at the end), 00 : 00 after 9 + 2 x 58 = 125 s.
TEST_F(TimerCounterRCCTest, TwoMinutesRunFrom0209Through0159To0000In125Seconds) {
  Open(1);
  EXPECT_EQ(TimerCounterRCC::instance.Get(), clock);
  EXPECT_EQ(label->text, "02 : 09");
  EXPECT_NEAR(Until("02 : 01"), 8, 0.05);
  EXPECT_NEAR(Until("01 : 59"), 9, 0.05);
  EXPECT_NEAR(Until("01 : 09"), 58, 0.05);
  EXPECT_NEAR(Until("00 : 59"), 67, 0.05);
  EXPECT_EQ(Log::Count("Times UP"), 0u);
  EXPECT_FALSE(failed->ActiveSelf());
  EXPECT_NEAR(Until("00 : 00"), 125, 0.1);

  // The time-out, once: the window, no driving behind it, silence, no time.
  EXPECT_EQ(Log::Count("Times UP"), 1u);
  EXPECT_TRUE(failed->ActiveSelf());
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_TRUE(engine.Audio().ListenerPaused());
  EXPECT_EQ(engine.Time().Scale(), 0);
  engine.RunSeconds(3);
  EXPECT_EQ(label->text, "00 : 00");
  EXPECT_EQ(Log::Count("Times UP"), 1u);
  // Time let run again (a button that should have left) brings no second time-out.
  engine.Time().SetScale(1);
  engine.RunSeconds(3);
  EXPECT_EQ(Log::Count("Times UP"), 1u);
}

TEST_F(TimerCounterRCCTest, EachLevelRunsOnItsOwnMinutes) {
  const struct {
    int level;
    const char* first;
    double timeOut;  // 9 + 58 x minutes
  } cases[] = {{2, "00 : 09", 9},
               {3, "01 : 09", 67},
               {0, "03 : 09", 183},
               {4, "012 : 09", 705},
               // A level the table lacks gets the nearest one's minutes.
               {9, "012 : 09", 705},
               {-2, "03 : 09", 183}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Log::Clear();
    engine.Time().SetScale(1);
    Open(c.level);
    EXPECT_EQ(label->text, c.first);
    // The seconds add up frame by frame in a float: a long clock drifts a little.
    EXPECT_NEAR(Until("00 : 00", 800), c.timeOut, 0.3);
    EXPECT_EQ(Log::Count("Times UP"), 1u);
    EXPECT_EQ(engine.Time().Scale(), 0);
  }
}

// Paused, the clock stands.
TEST_F(TimerCounterRCCTest, StandsStillWhileTimeStands) {
  Open(0);
  engine.RunSeconds(2);
  const std::string shown = label->text;
  engine.Time().SetScale(0);
  engine.RunSeconds(30);
  EXPECT_EQ(label->text, shown);
  EXPECT_EQ(Log::Count("Times UP"), 0u);
}

}  // namespace
}  // namespace ts
