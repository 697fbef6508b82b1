#include <gtest/gtest.h>

#include <sstream>

#include "app/content_check.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

TEST(JeepLevelScene, TheChosenJeepStandsExactlyOnTheLevelsMarker) {
  Log::SetEcho(false);
  struct Case {
    int level, jeep;
  } cases[] = {{0, 0}, {2, 4}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Engine engine;
    RegisterGameScenes(engine.Scenes());
    engine.Prefs().SetInt("CarID", c.jeep);
    LevelManager::lvl = c.level;
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kGamePlay));
    engine.RunFrames(1);
    Scene& s = engine.ActiveScene();
    auto* manager = s.FindComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->levels.size(), 15u);
    SceneObject* jeep = manager->jeeps[c.jeep].Get();
    SceneObject* marker = manager->position[c.level].Get();
    EXPECT_TRUE(jeep->ActiveInHierarchy());
    EXPECT_EQ(jeep->WorldPosition(), marker->WorldPosition());
    EXPECT_EQ(jeep->WorldRotation(), marker->WorldRotation());
    EXPECT_EQ(s.FindAllWithTag("Player").size(), 1u);
    EXPECT_TRUE(manager->levels[c.level]->ActiveSelf());
    EXPECT_NE(s.FindWithTag("ParkPlace"), nullptr);
    for (const char* tag : {"t0", "t1", "t2", "t3", "tFront", "tBack"})
      EXPECT_NE(s.FindWithTag(tag), nullptr) << tag;
  }
  LevelManager::lvl = 0;
}

TEST(ContentCheck, TheShippedContentHasNoProblems) {
  std::ostringstream out;
  EXPECT_EQ(CheckContent(out), 0) << out.str();
}

}  // namespace
}  // namespace ts
