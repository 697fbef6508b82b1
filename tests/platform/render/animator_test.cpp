// Animator states that move their object: the first state at wake, a played
// state eased to over its seconds on game time, transitions taken while their
// bools hold, and an animator without states that only keeps parameters.

#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Stage", [this](Scene& s) {
      SceneObject& bar = s.CreateObject("Bar");
      auto& a = bar.AddComponent<Animator>();
      a.states = {{"Down", {0, 1, 0}, Quat{}, 0.5f},
                  {"Up", {0, 1, 0}, Quat::Euler(0, 0, 80), 0.5f}};
      a.transitions = {{"", "Up", {{"enter", true}}}, {"Up", "Down", {{"enter", false}}}};
      animator = a;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Stage"));
    engine.RunFrames(1);
  }
  float Roll() const {
    Vec3 right = animator->Object().LocalRotation().Rotate({1, 0, 0});
    return std::atan2(right.y, right.x) * kRadToDeg;
  }

  Engine engine;
  Handle<Animator> animator;
};

TEST_F(AnimatorTest, StandsInItsFirstStateAndFollowsItsBools) {
  EXPECT_EQ(animator->CurrentState(), "Down");
  EXPECT_EQ(animator->Object().LocalPosition(), (Vec3{0, 1, 0}));
  EXPECT_NEAR(Roll(), 0, 1e-3);

  animator->SetBool("enter", true);
  engine.RunSeconds(0.25);
  EXPECT_EQ(animator->CurrentState(), "Up");
  EXPECT_GT(Roll(), 10);
  EXPECT_LT(Roll(), 70);
  engine.RunSeconds(0.4);
  EXPECT_NEAR(Roll(), 80, 1e-3);

  // Held still while the game is paused.
  animator->SetBool("enter", false);
  engine.Time().SetScale(0);
  engine.RunSeconds(1);
  EXPECT_EQ(animator->CurrentState(), "Down");
  EXPECT_NEAR(Roll(), 80, 1e-3);
  engine.Time().SetScale(1);
  engine.RunSeconds(0.6);
  EXPECT_NEAR(Roll(), 0, 1e-3);
}

TEST_F(AnimatorTest, PlayStartsANamedStateFromWhereTheObjectStands) {
  animator->transitions.clear();
  animator->Play("Up");
  engine.RunSeconds(0.25);
  const float halfway = Roll();
  animator->Play("Down");  // turned back halfway: it eases down from there
  EXPECT_EQ(animator->Plays(), 2);
  EXPECT_NEAR(Roll(), halfway, 1e-3);
  engine.RunSeconds(0.6);
  EXPECT_NEAR(Roll(), 0, 1e-3);

  animator->Play("Wobble");  // no such motion: the name is kept, nothing moves
  EXPECT_EQ(animator->CurrentState(), "Wobble");
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Roll(), 0, 1e-3);
}

}  // namespace
}  // namespace ts
