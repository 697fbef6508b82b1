// Choosing the drawing quality from measured draw times: the best level that
// fits half the display's frame, no flickering between two levels, and few
// frames waited on once settled.

#include "platform/render/quality_governor.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

constexpr double kBudget = 1.0 / 120.0;  // half of 60 Hz

// Feeds the governor `samples` draws of a machine that takes `times[level]`
// seconds at each level.
void Feed(QualityGovernor& g, const double (&times)[kRenderQualityLevels], int samples) {
  for (int i = 0; i < samples; ++i) g.AddSample(times[g.Level()]);
}

TEST(QualityGovernor, SettlesOnTheBestLevelThatFitsTheBudget) {
  struct Case {
    const char* machine;
    double atHigh;  // the draw at the best level; the others scale by their cost
    int level;
  } cases[] = {
      {"fast", 0.004, 0},         {"a little slow", 0.012, 1},
      {"slow", 0.02, 2},          {"very slow", 0.04, 3},
      {"slower still", 0.056, 4}, {"hopeless: the cheapest is all there is", 0.5, 4},
  };
  for (const Case& c : cases) {
    QualityGovernor g;
    g.SetBudget(kBudget);
    double times[kRenderQualityLevels];
    for (int l = 0; l < kRenderQualityLevels; ++l) times[l] = c.atHigh * kRenderQualities[l].cost;
    Feed(g, times, 400);
    EXPECT_EQ(g.Level(), c.level) << c.machine;
    EXPECT_TRUE(g.Settled()) << c.machine;
    EXPECT_LE(g.Changes(), c.level) << c.machine << ": it went straight down, never back up";
  }
}

// A machine whose better level is much dearer than expected: stepping up to
// it fails, and each failure keeps the governor away twice as long.
TEST(QualityGovernor, ALevelThatDidNotFitIsTriedLessAndLessOften) {
  QualityGovernor g;
  g.SetBudget(kBudget);
  const double times[kRenderQualityLevels] = {0.009, 0.003, 0.002, 0.001, 0.0009};
  Feed(g, times, 200);
  const int early = g.Changes();
  Feed(g, times, 20000);
  const int late = g.Changes() - early;
  EXPECT_EQ(g.Level(), 1);
  EXPECT_GE(early, 3);  // down, a try up, down again
  // 20000 samples are 2500 windows; holds of 8, 16, 32... (at most 512)
  // windows allow about a dozen tries, not one every other window.
  EXPECT_LE(late, 24);
}

TEST(QualityGovernor, AFewSlowFramesDoNotLowerTheQuality) {
  QualityGovernor g;
  g.SetBudget(kBudget);
  for (int window = 0; window < 10; ++window)
    for (int i = 0; i < QualityGovernor::kWindow; ++i) g.AddSample(i < 3 ? 0.05 : 0.003);
  EXPECT_EQ(g.Level(), 0);
  EXPECT_EQ(g.Changes(), 0);
}

TEST(QualityGovernor, WaitsOnEveryFrameOnlyUntilItHasSettled) {
  QualityGovernor g;
  g.SetBudget(kBudget);
  for (long long frame = 1; frame < 5; ++frame) EXPECT_TRUE(g.WantsSample(frame));
  // Too slow: the level changes, and the first draws at the new one (which
  // pay for its shaders) do not count.
  for (int i = 0; i < QualityGovernor::kWindow; ++i) g.AddSample(0.02);
  EXPECT_EQ(g.Level(), 1);
  for (int i = 0; i < QualityGovernor::kIgnoredAfterChange; ++i) g.AddSample(1.0);
  for (int i = 0; i < QualityGovernor::kWindow; ++i) g.AddSample(0.006);
  EXPECT_EQ(g.Level(), 1);
  ASSERT_TRUE(g.Settled());
  int wanted = 0;
  for (long long frame = 0; frame < 80; ++frame) wanted += g.WantsSample(frame) ? 1 : 0;
  EXPECT_EQ(wanted, 80 / QualityGovernor::kSettledEvery);
}

TEST(QualityGovernor, TheBudgetIsHalfTheDisplaysFrameAtMostHalfOfASixtieth) {
  EXPECT_DOUBLE_EQ(QualityGovernor::BudgetFor(1.0 / 60), 1.0 / 120);
  EXPECT_DOUBLE_EQ(QualityGovernor::BudgetFor(1.0 / 144), 1.0 / 120);
  EXPECT_DOUBLE_EQ(QualityGovernor::BudgetFor(1.0 / 30), 1.0 / 60);
}

}  // namespace
}  // namespace ts
