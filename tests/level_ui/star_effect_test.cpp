// The level-complete panel's stars: as many as the health left when the
// panel shows, lit one after another on game time.

#include "level_ui/star_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "level_ui/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

TEST(StarEffect, LightsTheHealthLeftOneStarAtATime) {
  const struct { int health, lit; } cases[] = {{3, 3}, {2, 2}, {1, 1}, {0, 0}, {5, 3}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("health " + std::to_string(c.health));
    Engine engine;
    Handle<StarEffect> effect;
    engine.Scenes().Add("Stage", [&effect](Scene& s) {
      s.CreateObject("UIManager").AddComponent<UIManager>();
      SceneObject& panel = s.CreateObject("Panel");
      auto& stars = panel.AddComponent<StarEffect>();
      for (const char* name : {"A", "B", "C"}) stars.stars.push_back(panel.AddChild(name));
      panel.SetActive(false);
      effect = stars;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Stage"));
    engine.RunFrames(1);
    UIManager::instance->collisionvalue = c.health;
    effect->Object().SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(effect->Earned(), c.lit);
    EXPECT_EQ(effect->Lit(), 0);
    UIManager::instance->collisionvalue = 3;  // read once, when the panel showed
    for (int n = 1; n <= 3; ++n) {
      engine.RunSeconds(0.4);
      EXPECT_EQ(effect->Lit(), std::min(n, c.lit)) << "after " << n << " intervals";
    }
    engine.Time().SetScale(0);  // and nothing more, however long it stays up
    engine.RunSeconds(2);
    engine.Time().SetScale(1);
    engine.RunSeconds(2);
    EXPECT_EQ(effect->Lit(), c.lit);
    EXPECT_TRUE(!c.lit || effect->stars[0]->ActiveSelf());
  }
}

}  // namespace
}  // namespace ts
