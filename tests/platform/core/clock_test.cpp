// The game clock: 50 Hz physics steps of scaled time, and a cap on the steps
// of one frame so that a stall slows the game down instead of freezing it in
// a spiral of catching up.

#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace ts {
namespace {

int Steps(Clock& clock, const std::vector<float>& frames) {
  int steps = 0;
  for (float seconds : frames) steps += clock.BeginFrame(seconds);
  return steps;
}

TEST(Clock, StepsFiftyTimesAGameSecondWithoutDriftAtSixtyFrames) {
  Clock clock;
  const std::vector<float> second(60, 1.0f / 60);
  EXPECT_EQ(Steps(clock, second), 50);
  EXPECT_EQ(Steps(clock, std::vector<float>(600, 1.0f / 60)), 500) << "ten seconds later";
  EXPECT_NEAR(clock.Now(), 11.0, 1e-4);
}

TEST(Clock, AStallRunsTenStepsAndDropsTheRestOfItsBacklog) {
  struct Case {
    const char* what;
    std::vector<float> frames;
    int lastSteps;       // in the last frame
    int stepsAfterward;  // in the next second of 60 Hz frames
  } cases[] = {
      {"a frame of two seconds", {2.0f}, 10, 50},
      {"a stall of a minute", {60.0f}, 10, 50},
      {"exactly the cap", {0.2f}, 10, 50},
      {"just under the cap", {0.19f}, 9, 50},
      // The step's worth left over after the cap is kept, not dropped.
      {"the cap and half a step", {0.21f}, 10, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clock clock;
    int last = 0;
    for (float seconds : c.frames) last = clock.BeginFrame(seconds);
    EXPECT_EQ(last, c.lastSteps);
    const int after = Steps(clock, std::vector<float>(60, 1.0f / 60));
    // No catching up on the backlog: at most one step more than a second holds.
    EXPECT_GE(after, c.stepsAfterward);
    EXPECT_LE(after, c.stepsAfterward + 1);
    // Game time itself runs on through the stall; only physics is cut short.
    double total = 1;
    for (float seconds : c.frames) total += seconds;
    EXPECT_NEAR(clock.Now(), total, 1e-3);
  }
}

TEST(Clock, TheCapHoldsAtAHighTimeScaleToo) {
  Clock clock;
  clock.SetScale(100);
  EXPECT_EQ(clock.BeginFrame(1.0f / 60), 10) << "1.67 s of game time in one frame";
  clock.SetScale(1);
  EXPECT_LE(clock.BeginFrame(1.0f / 60), 2) << "and no backlog after it";
}

TEST(Clock, NoStepsWhilePausedOrHeldAndTheScaleIsKeptThroughAHold) {
  Clock clock;
  clock.SetScale(0);
  EXPECT_EQ(Steps(clock, std::vector<float>(60, 1.0f / 60)), 0);
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_NEAR(clock.UnscaledNow(), 1.0, 1e-4) << "the renderer's clock runs on";
  clock.SetScale(2);
  clock.SetHeld(true);
  EXPECT_EQ(Steps(clock, std::vector<float>(60, 1.0f / 60)), 0);
  EXPECT_EQ(clock.Delta(), 0);
  clock.SetHeld(false);
  EXPECT_EQ(Steps(clock, std::vector<float>(60, 1.0f / 60)), 100) << "released at scale 2";
  clock.SetScale(-3);
  EXPECT_EQ(clock.Scale(), 0) << "a negative scale is a pause";
  EXPECT_EQ(clock.BeginFrame(-1), 0) << "a frame back in time counts as none";
}

}  // namespace
}  // namespace ts
