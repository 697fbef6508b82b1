// A stop bar's zone on real Bullet: the vehicle's marker tagged "Anim Trigger"
// sets "enter" as it comes in and "exit" (and no more "enter") as it leaves,
// so the bar lifts for it and comes down behind it; other bodies only log.

#include "level/gate_pass.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class GatePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    engine.Scenes().Add("Stage", [this](Scene& s) {
      SceneObject& zone = s.CreateObject("StopBar");
      zone.SetLocalPosition({0, 1, 10});
      auto& volume = zone.AddComponent<Collider>();
      volume.size = {6, 2, 4};
      volume.isTrigger = true;
      SceneObject& bar = zone.AddChild("Bar");
      auto& a = bar.AddComponent<Animator>();
      a.states = {{"Down", {}, Quat{}, 0.5f}, {"Up", {}, Quat::Euler(0, 0, 80), 0.5f}};
      a.transitions = {{"", "Up", {{"enter", true}}}, {"Up", "Down", {{"enter", false}}}};
      zone.AddComponent<GatePass>().StopBar = bar;
      animator = a;
      for (const char* tag : {"Anim Trigger", "Player"}) {
        SceneObject& mover = s.CreateObject(std::string(tag) + " body");
        mover.SetLocalPosition({tag[0] == 'A' ? -1.0f : 1.0f, 1, 0});
        mover.AddComponent<RigidBody>().SetKinematic(true);
        SceneObject& marker = mover.AddChild(tag[0] == 'A' ? "StopBarMarker" : "Body");
        marker.SetTag(tag);
        auto& c = marker.AddComponent<Collider>();
        c.size = {0.4f, 0.4f, 0.4f};
        c.isTrigger = tag[0] == 'A';
        (tag[0] == 'A' ? marker_ : body_) = mover;
      }
    });
    ASSERT_TRUE(engine.LoadSceneNow("Stage"));
    engine.RunFrames(2);
  }
  void MoveTo(Handle<SceneObject>& o, float z) {
    Vec3 p = o->WorldPosition();
    o->SetWorldPosition({p.x, p.y, z});
    engine.RunFrames(2);
  }

  Engine engine;
  Handle<Animator> animator;
  Handle<SceneObject> marker_, body_;
};

TEST_F(GatePassTest, TheMarkerLiftsTheBarAndItComesDownBehind) {
  MoveTo(body_, 10);  // a body that is not the marker: only its name is logged
  EXPECT_TRUE(Log::Contains("Body"));
  EXPECT_FALSE(Log::Contains("Done Anim"));
  EXPECT_FALSE(animator->GetBool("enter"));

  MoveTo(marker_, 10);
  EXPECT_TRUE(Log::Contains("StopBarMarker"));
  EXPECT_EQ(Log::Count("Done Anim"), 1u);
  EXPECT_TRUE(animator->GetBool("enter"));
  EXPECT_FALSE(animator->GetBool("exit"));
  engine.RunSeconds(0.6);
  EXPECT_EQ(animator->CurrentState(), "Up");
  EXPECT_NEAR(animator->Object().LocalRotation().Rotate({1, 0, 0}).y, 0.98f, 0.01f);

  MoveTo(marker_, 20);
  EXPECT_TRUE(animator->GetBool("exit"));
  EXPECT_FALSE(animator->GetBool("enter"));
  engine.RunSeconds(0.6);
  EXPECT_EQ(animator->CurrentState(), "Down");
  EXPECT_NEAR(animator->Object().LocalRotation().Rotate({1, 0, 0}).y, 0, 0.01f);

  // Back through: "exit" is never cleared, the bar lifts again all the same.
  MoveTo(marker_, 10);
  EXPECT_TRUE(animator->GetBool("enter"));
  EXPECT_TRUE(animator->GetBool("exit"));
  engine.RunSeconds(0.6);
  EXPECT_EQ(animator->CurrentState(), "Up");
}

}  // namespace
}  // namespace ts
