// The hits of a jeep level: each obstacle counts at most once per 3 s, the
// floor never, and the fourth hit loses the level through the UI.

#include "level/hit_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end/ui.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class HitCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("GamePlay", [this](Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      floor.SetTag("Floor");
      floor.SetLocalPosition({0, -0.5f, 0});
      floor.AddComponent<Collider>().size = {200, 1, 200};
      const struct {
        const char* tag;
        float x;
      } obstacles[] = {
          {"Cones", 10}, {"vlc", 20}, {"Obstacles", 30}, {"Cones", 40}, {"Untagged", 50}};
      for (const auto& o : obstacles) {
        SceneObject& thing = s.CreateObject(std::string(o.tag) + std::to_string(int(o.x)));
        thing.SetTag(o.tag);
        thing.SetLocalPosition({o.x, 1, 0});
        thing.AddComponent<Collider>().size = {1, 2, 1};
        spots.push_back(o.x);
      }
      SceneObject& canvas = s.CreateObject("Canvas");
      failed = &canvas.AddChild("Failed");
      failed->SetActive(false);
      controls = &canvas.AddChild("Controls");
      text = &canvas.AddChild("Hits").AddComponent<Label>();
      UI& ui = s.CreateObject("UI").AddComponent<UI>();
      ui.Failed = failed;
      ui.Controls = controls;

      jeep = &s.CreateObject("Jeep");
      jeep->SetTag("Player");
      jeep->SetLocalPosition({0, 1, 0});
      body = &jeep->AddComponent<RigidBody>();
      body->mass = 1500;
      jeep->AddComponent<Collider>().size = {1.8f, 1.6f, 4};
      hits = &jeep->AddComponent<HitCounter>();
      hits->hitsText = *text;
    });
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    engine.RunSeconds(0.5);
  }
  // Puts the jeep against the obstacle at `x`, then back in the open.
  void Hit(float x) {
    body->Teleport({x - 1.2f, 1, 0}, {});
    engine.RunFrames(3);
    body->Teleport({x - 6, 1, 0}, {});
    engine.RunFrames(3);
  }

  Engine engine;
  std::vector<float> spots;
  SceneObject *jeep = nullptr, *failed = nullptr, *controls = nullptr;
  RigidBody* body = nullptr;
  HitCounter* hits = nullptr;
  Label* text = nullptr;
};

TEST_F(HitCounterTest, TheFourthCountedHitLosesTheLevel) {
  EXPECT_EQ(text->text, "hits 0 / 4");  // standing on the floor counts nothing
  Hit(10);
  EXPECT_EQ(hits->Count(), 1);
  EXPECT_EQ(text->text, "hits 1 / 4");
  Hit(10);  // the same cone again within 3 s
  EXPECT_EQ(hits->Count(), 1);
  Hit(50);  // not an obstacle of the level
  EXPECT_EQ(hits->Count(), 1);
  Hit(20);
  Hit(30);
  EXPECT_EQ(hits->Count(), 3);
  EXPECT_FALSE(failed->ActiveSelf());
  EXPECT_EQ(engine.Time().Scale(), 1);

  engine.RunSeconds(3);
  Hit(10);  // the first cone counts again after its quiet time
  EXPECT_EQ(hits->Count(), 4);
  EXPECT_EQ(text->text, "hits 4 / 4");
  EXPECT_TRUE(failed->ActiveSelf());
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_EQ(engine.Time().Scale(), 0);
  EXPECT_TRUE(body->IsKinematic());
}

}  // namespace
}  // namespace ts
