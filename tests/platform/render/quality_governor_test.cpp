// Choosing the drawing quality from the GPU times of frames: the best level
// that holds 60 frames a second, else the cheapest, no flickering between two
// levels. The machines are frame times recorded by `render_fps --frame-times`
// (the car's night level 2 with 200 obstacles, Mesa's software renderer
// with two threads at 1280x720), fed in as the governor would get them.

#include "platform/render/quality_governor.h"

#include <gtest/gtest.h>

#include <vector>

namespace ts {
namespace {

using Recording = std::vector<double>;  // milliseconds, in the order they came

// One recording for each level, best first.
struct Machine {
  const char* name;
  Recording levels[kRenderQualityLevels];
};

// High 51 fps, Medium 56, Low 89, Lower 111, Lowest 183.
const Machine kTwoThreads = {
    "two threads",
    {{19.9, 20.0, 20.3, 19.8, 19.6, 19.9, 20.2, 18.9, 16.6, 19.4, 19.4,
      31.9, 19.9, 18.8, 19.5, 19.4, 24.5, 19.5, 20.6, 20.7, 31.9, 20.1,
      31.7, 19.2, 18.8, 19.3, 32.4, 22.6, 19.0, 19.2, 19.0, 19.7},
     {17.1, 19.4, 17.1, 16.7, 21.4, 16.8, 16.5, 19.1, 23.8, 17.2, 16.7,
      16.3, 19.0, 18.8, 17.4, 16.7, 21.0, 19.1, 17.2, 16.4, 21.1, 17.1,
      16.7, 17.8, 17.4, 16.1, 28.2, 18.2, 16.2, 16.4, 16.2, 17.2},
     {11.7, 11.2, 11.1, 10.8, 10.9, 11.5, 11.8, 11.0, 11.9, 11.2, 11.5,
      11.4, 10.7, 11.7, 14.0, 11.2, 12.2, 14.7, 16.0, 12.8, 10.7, 10.8,
      11.3, 11.4, 13.4, 11.5, 10.3, 10.9, 11.1, 11.3, 11.5, 10.6},
     {9.6, 6.5, 11.7, 6.5, 6.4, 7.1, 7.3, 7.2,  7.1,  7.3,  7.0,  6.8,  6.9,  6.6, 6.8, 6.9,
      7.0, 7.2, 7.2,  7.3, 7.2, 7.1, 7.6, 11.6, 10.5, 16.5, 10.5, 10.2, 14.3, 9.4, 9.2, 9.2},
     {6.1, 5.5, 5.4, 5.4, 5.5, 5.5, 12.6, 5.8, 5.6, 5.7, 5.6, 6.4, 5.4, 5.4, 5.5, 5.3,
      5.4, 5.7, 5.5, 5.5, 5.8, 5.7, 5.8,  5.5, 5.5, 5.3, 5.5, 5.6, 5.6, 5.5, 5.6, 5.7}}};

// The bus's night level 2 at High on the same machine (30 fps): what a
// machine that draws every level as slowly would show.
const Recording kBusAtHigh = {19.9, 29.0, 27.8, 19.4, 22.2, 19.6, 22.6, 22.5, 19.8, 22.6, 39.4,
                              38.3, 19.6, 19.2, 27.2, 19.9, 21.6, 20.0, 21.3, 34.9, 34.9, 34.8,
                              35.0, 35.8, 34.1, 26.1, 36.6, 26.1, 20.9, 21.2, 23.3, 20.9};

// Feeds `frames` frames, each from the recording of the level the governor
// is at, going round a recording when it runs out.
void Play(QualityGovernor& g, const Machine& m, int frames) {
  int at[kRenderQualityLevels] = {};
  for (int i = 0; i < frames; ++i) {
    const Recording& r = m.levels[g.Level()];
    int& k = at[g.Level()];
    g.AddSample(r[static_cast<size_t>(k++) % r.size()] / 1000.0);
  }
}

Machine Every(const char* name, const Recording& r) {
  Machine m{name, {}};
  for (Recording& level : m.levels) level = r;
  return m;
}

// A machine `by` times as fast as the recorded one at every level.
Machine Faster(const Machine& m, double by) {
  Machine f = m;
  for (Recording& level : f.levels)
    for (double& t : level) t /= by;
  return f;
}

TEST(QualityGovernor, SettlesOnTheBestLevelThatHoldsSixtyFramesASecond) {
  struct Case {
    Machine machine;
    int level;
  } cases[] = {
      {kTwoThreads, 2},               // Low: Medium's 56 fps do not hold 60
      {Faster(kTwoThreads, 1.3), 0},  // High at 66 fps
      {Faster(kTwoThreads, 0.4), 4},  // only Lowest holds
      {Every("every level as slow as the bus at High", kBusAtHigh), 4},  // the cheapest
  };
  for (const Case& c : cases) {
    QualityGovernor g;
    Play(g, c.machine, 2000);
    EXPECT_EQ(g.Level(), c.level) << c.machine.name;
    EXPECT_TRUE(g.Settled()) << c.machine.name;
  }
}

// Where the display's pace hides how much room a level leaves (the browser
// shows a frame every sixtieth at best, so each frame seems to take that
// long), the better level is still tried now and then, less and less often.
TEST(QualityGovernor, ALevelThatDidNotHoldIsTriedLessAndLessOften) {
  QualityGovernor g;
  Play(g, kTwoThreads, 400);
  ASSERT_EQ(g.Level(), 2);
  const int early = g.Changes();
  Play(g, kTwoThreads, 20000);
  EXPECT_EQ(g.Level(), 2);
  // 20000 frames are 2500 windows; holds of 8, 16, 32... (at most 512)
  // windows allow about a dozen tries of Medium, not one every other window.
  const int tries = (g.Changes() - early) / 2;
  EXPECT_GE(tries, 4);
  EXPECT_LE(tries, 12);
}

TEST(QualityGovernor, GoesBackUpWhenTheFramesGetLighter) {
  QualityGovernor g;
  Play(g, Every("slow", kBusAtHigh), 400);
  ASSERT_EQ(g.Level(), 4);
  // A lighter scene: every level now draws as the recorded Lowest.
  Play(g, Every("light", kTwoThreads.levels[4]), 2000);
  EXPECT_EQ(g.Level(), 0);
}

TEST(QualityGovernor, TheOddSlowOrLateFrameDoesNotLowerTheQuality) {
  for (double slow : {0.05, QualityGovernor::kLate}) {
    QualityGovernor g;
    for (int window = 0; window < 10; ++window)
      for (int i = 0; i < QualityGovernor::kWindow; ++i) g.AddSample(i < 2 ? slow : 0.012);
    EXPECT_EQ(g.Level(), 0) << slow;
    EXPECT_EQ(g.Changes(), 0) << slow;
  }
}

// Far over the budget, it goes straight to the level expected to hold (by
// the levels' costs against each other) without drawing those between.
TEST(QualityGovernor, StepsDownStraightToTheLevelExpectedToHold) {
  struct Case {
    double ms;
    int level;
  } cases[] = {{18, 1}, {22, 2}, {40, 4}};
  for (const Case& c : cases) {
    QualityGovernor g;
    for (int i = 0; i < QualityGovernor::kWindow; ++i) g.AddSample(c.ms / 1000);
    EXPECT_EQ(g.Level(), c.level) << c.ms;
    EXPECT_EQ(g.Changes(), 1) << c.ms;
  }
}

// Frames whose fences are still unsignalled two frames on (a GPU that
// queues frames and falls behind) are over budget whatever their times say.
TEST(QualityGovernor, LateFramesLowerTheQuality) {
  QualityGovernor g;
  for (int i = 0; i < QualityGovernor::kWindow; ++i)
    g.AddSample(i % 2 ? QualityGovernor::kLate : 0.010);
  EXPECT_EQ(g.Level(), 1);
  // The first frames at the new level pay for the change and do not count.
  for (int i = 0; i < QualityGovernor::kIgnoredAfterChange; ++i) g.AddSample(1.0);
  // Held, and with too little room left to expect High to fit.
  for (int i = 0; i < QualityGovernor::kWindow; ++i) g.AddSample(0.013);
  EXPECT_EQ(g.Level(), 1);
  EXPECT_TRUE(g.Settled());
}

TEST(QualityGovernor, TheBudgetIsASixtiethOrTheDisplaysFrameWhenSlower) {
  EXPECT_DOUBLE_EQ(QualityGovernor::BudgetFor(1.0 / 60), 1.0 / 60);
  EXPECT_DOUBLE_EQ(QualityGovernor::BudgetFor(1.0 / 144), 1.0 / 60);
  EXPECT_DOUBLE_EQ(QualityGovernor::BudgetFor(1.0 / 30), 1.0 / 30);
}

}  // namespace
}  // namespace ts
