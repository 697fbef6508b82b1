// Waiting routines and delayed calls on the game clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Logs in seen what its routines and delayed calls do, often with the frame number, so a test can
// check both order and timing. The frame and step counters run beside the log and show whether the
// engine still calls the component while game time stands still.
class Waiter : public Component {
 public:
  TS_COMPONENT(Waiter)
  std::vector<std::string> seen;
  int frames = 0;
  int fixedSteps = 0;
  RoutineId id = 0;

  // The body runs inside StartRoutine up to co_await, so "begin" is logged before Begin returns.
  // The second mark carries the number of the frame in which the wait ended.
  Routine WaitThenMark(double seconds) {
    seen.push_back("begin");
    co_await WaitSeconds{seconds};
    seen.push_back("after " + std::to_string(Time().FrameCount()));
  }
  // Has no end of its own: it runs until it is stopped or its object is deactivated.
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      seen.push_back("tick");
    }
  }
  Routine AtEndOfFrame() {
    co_await EndOfFrame{};
    seen.push_back("end of frame");
  }
  void Mark() {
    ++marks;
    seen.push_back("delayed " + std::to_string(Time().FrameCount()));
  }
  // Static, so the count can still be read after the component that made the calls is gone.
  static inline int marks = 0;
  void Later(double s) { Invoke(&Waiter::Mark, s); }
  // Keeps the id of the latest routine alone; StopIt and Running act on that one. The id is stored
  // once StartRoutine returns, so the routine's first stretch still sees the old value.
  RoutineId Begin(Routine r) { return id = StartRoutine(std::move(r)); }
  void StopIt() { StopRoutine(id); }
  bool Running() const { return IsRoutineRunning(id); }
  void OnFrame() override { ++frames; }
  void OnFixedStep() override { ++fixedSteps; }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The builder runs inside LoadSceneNow and fills holder and waiter. One frame then gets the
  // starts over with, so the tests count from a settled scene. "Other" is an empty scene to switch
  // to.
  void SetUp() override {
    engine.Scenes().Add("Test", [this](Scene& s) {
      holder = &s.CreateObject("Holder");
      waiter = &holder->AddComponent<Waiter>();
    });
    engine.Scenes().Add("Other", [](Scene&) {});
    engine.LoadSceneNow("Test");
    engine.Frame();  // starts
  }
  Engine engine;
  SceneObject* holder = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesOnGameTime) {
  uint64_t startFrame = engine.Time().FrameCount();
  waiter->Begin(waiter->WaitThenMark(4));
  EXPECT_EQ(waiter->seen, (std::vector<std::string>{"begin"}));
  // Four seconds at 60 frames a second are 240 frames: after 239 the wait must still hold, and the
  // next frame must end it.
  engine.RunFrames(239);
  EXPECT_EQ(waiter->seen.size(), 1u);
  engine.Frame();
  ASSERT_EQ(waiter->seen.size(), 2u);
  EXPECT_EQ(waiter->seen[1], "after " + std::to_string(startFrame + 240));
  EXPECT_FALSE(waiter->Running());
}

TEST_F(RoutineTest, TimeScaleZeroFreezesTimeRoutinesDelayedCallsAndFixedSteps) {
  waiter->Begin(waiter->WaitThenMark(1));
  waiter->Later(1);
  engine.Time().SetScale(0);
  double now = engine.Time().Now();
  int fixed = waiter->fixedSteps;
  engine.RunSeconds(5);
  EXPECT_EQ(engine.Time().Now(), now);
  EXPECT_EQ(engine.Time().Delta(), 0.0f);
  EXPECT_EQ(waiter->fixedSteps, fixed);
  EXPECT_EQ(waiter->seen, (std::vector<std::string>{"begin"}));
  EXPECT_GT(waiter->frames, 250);  // frames still run, with no time passing
  engine.Time().SetScale(1);
  // Slightly over a second, so that both one-second waits are surely over: "begin" plus the two
  // late marks make three. At 50 steps a second, 1.05 s gives 52.5 steps, hence 52 give or take
  // one.
  engine.RunSeconds(1.05);
  EXPECT_EQ(waiter->seen.size(), 3u);
  EXPECT_NEAR(waiter->fixedSteps - fixed, 52, 1);
}

TEST_F(RoutineTest, FiftyFixedStepsPerSecondOfScaledTime) {
  int fixed = waiter->fixedSteps;
  engine.RunSeconds(2);
  EXPECT_EQ(waiter->fixedSteps - fixed, 100);
  engine.Time().SetScale(0.5f);
  fixed = waiter->fixedSteps;
  // Two real seconds at half scale are one second of game time, so 50 steps instead of 100.
  engine.RunSeconds(2);
  EXPECT_EQ(waiter->fixedSteps - fixed, 50);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  waiter->Begin(waiter->EveryFrame());
  engine.RunFrames(2);
  EXPECT_EQ(waiter->seen.size(), 2u);
  waiter->SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(waiter->seen.size(), 4u);
  EXPECT_TRUE(waiter->Running());
  holder->SetActive(false);
  EXPECT_FALSE(waiter->Running());
  holder->SetActive(true);
  // Stopped for good, not suspended: after the object is shown again the log stays at four ticks.
  engine.RunFrames(3);
  EXPECT_EQ(waiter->seen.size(), 4u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  waiter->Begin(waiter->WaitThenMark(0.5));
  waiter->StopIt();
  engine.RunSeconds(1);
  EXPECT_EQ(waiter->seen, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  waiter->Begin(waiter->AtEndOfFrame());
  EXPECT_TRUE(waiter->seen.empty());
  engine.Frame();
  EXPECT_EQ(waiter->seen, (std::vector<std::string>{"end of frame"}));
}

TEST_F(RoutineTest, DelayedCallRunsOnGameTimeInOrder) {
  uint64_t f = engine.Time().FrameCount();
  waiter->Later(0.5);
  waiter->Later(0.25);
  // The later call is queued first, so order of queueing would give the wrong result. A quarter
  // second is 15 frames and half a second is 30.
  engine.RunSeconds(1);
  EXPECT_EQ(waiter->seen, (std::vector<std::string>{"delayed " + std::to_string(f + 15),
                                                    "delayed " + std::to_string(f + 30)}));
}

TEST_F(RoutineTest, SceneLoadDropsDelayedCallsAndRoutines) {
  waiter->Later(0.1);
  waiter->Begin(waiter->WaitThenMark(0.1));
  Handle<Waiter> old(waiter);
  // The switch comes at the end of the next frame, well before the 0.1 s waits (about six frames)
  // are due. From then on waiter points to a destroyed component, so the test looks through the
  // handle.
  engine.LoadScene("Other");
  engine.Frame();
  EXPECT_FALSE(old);
  engine.RunSeconds(1);  // nothing of the old scene may run now (ASan would catch it)
  EXPECT_EQ(engine.ActiveScene().GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyedComponentDropsItsDelayedCalls) {
  // Other tests may have left a count in the static, so it starts from zero here.
  Waiter::marks = 0;
  waiter->Later(0.5);
  engine.ActiveScene().Destroy(*holder);
  engine.RunSeconds(1);
  EXPECT_EQ(Waiter::marks, 0);
  EXPECT_EQ(engine.ActiveScene().Find("Holder"), nullptr);
}

}  // namespace
}  // namespace ts
