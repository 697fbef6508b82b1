// A direct start of a jeep level: the level number goes to the jeep scene
// without the store, and the menu button goes back to "Menu".

#include "front_end/level_selection.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

TEST(levelSelection, StartsAJeepLevelDirectlyOrGoesToTheMenu) {
  Engine engine;
  levelSelection* selection = nullptr;
  engine.Scenes().Add("LevelBoard", [&](Scene& s) {
    selection = &s.CreateObject("levelSelection").AddComponent<levelSelection>();
  });
  for (const char* name : {"GamePlay", "Menu"})
    engine.Scenes().Add(name, [](Scene& s) { s.CreateObject("Arrived"); });

  ASSERT_TRUE(engine.LoadSceneNow("LevelBoard"));
  engine.Frame();
  selection->setLevel(6);
  EXPECT_EQ(LevelManager::lvl, 6);
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "GamePlay");
  EXPECT_FALSE(engine.Prefs().HasKey("1Level"));

  ASSERT_TRUE(engine.LoadSceneNow("LevelBoard"));
  engine.Frame();
  selection->menu();
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
  LevelManager::lvl = 0;
}

}  // namespace
}  // namespace ts
