// The pause panel of the timed pack's levels: their Pause button stops the
// game and offers Resume, Retry, Settings and the way back to the level board.

#include "scenes/pause_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

TEST(PausePanel, TimedLevelPausesOpensSettingsAndLeavesForTheBoard) {
  Engine engine;
  RegisterGameScenes(engine.Scenes(), SourceContent());
  engine.Prefs().SetInt("Cash", 120);
  ASSERT_TRUE(engine.LoadSceneNow(scene_names::kDayCar));
  engine.RunSeconds(0.5);
  auto at = [&](const std::string& path) { return engine.ActiveScene().FindPath(path); };
  auto click = [&](const std::string& path) {
    ASSERT_NE(at(path), nullptr) << path;
    at(path)->GetComponent<Button>()->Click();
  };

  click("/Canvas/Controls/Pause");
  EXPECT_EQ(engine.Time().Scale(), 0);
  EXPECT_TRUE(at("/Canvas/PauseMenu")->ActiveSelf());
  EXPECT_FALSE(at("/Canvas/Controls")->ActiveSelf());
  EXPECT_EQ(at("/Canvas/PauseMenu/AllScore")->GetComponent<Label>()->text,
            "Total Score is :   120");
  click("/Canvas/PauseMenu/Settings");
  EXPECT_TRUE(at("/Canvas/SettingsPanel")->ActiveSelf());
  EXPECT_FALSE(at("/Canvas/PauseMenu")->ActiveSelf());
  click("/Canvas/SettingsPanel/Panel/Back");
  click("/Canvas/PauseMenu/Resume");
  EXPECT_EQ(engine.Time().Scale(), 1);
  EXPECT_TRUE(at("/Canvas/Controls")->ActiveSelf());

  click("/Canvas/Controls/Pause");
  click("/Canvas/PauseMenu/Exit");
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "LevelBoard");
  EXPECT_EQ(engine.Time().Scale(), 1);
}

}  // namespace
}  // namespace ts
