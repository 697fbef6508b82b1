// The pause panels of the levels: the timed pack's Pause button stops the
// game and offers Resume, Retry, Settings and the way back to the level board;
// every level's pause window lays out its buttons as the result windows do.

#include "scenes/pause_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_binding.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_layout.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Both tests load real level scenes, press Pause and examine the window that opens. The first
// follows one timed level through settings, resume and exit, watching the time scale and which
// panel is active. The second opens the window in six scenes and compares rectangles from a
// computed layout, so it checks where things land on the screen and not just that they exist.
TEST(PausePanel, TimedLevelPausesOpensSettingsAndLeavesForTheBoard) {
  Engine engine;
  RegisterGameScenes(engine.Scenes(), SourceContent());
  // Stored before the load, so that the pause window has a known total to show.
  engine.Prefs().SetInt("Cash", 120);
  ASSERT_TRUE(engine.LoadSceneNow(scene_names::kDayCar));
  engine.RunSeconds(0.5);
  // Searches the active scene anew at each call, so no pointer is kept across a change of scene.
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
  // Back returns to the pause window with the game still stopped; it is Resume that sets the time
  // scale to 1 again.
  click("/Canvas/SettingsPanel/Panel/Back");
  click("/Canvas/PauseMenu/Buttons/Resume");
  EXPECT_EQ(engine.Time().Scale(), 1);
  EXPECT_TRUE(at("/Canvas/Controls")->ActiveSelf());

  // Pausing again makes Exit leave from a scale of 0. The scale belongs to the engine and outlives
  // the level, so the board would stand still if leaving did not restore it.
  click("/Canvas/Controls/Pause");
  click("/Canvas/PauseMenu/Buttons/Exit");
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "LevelBoard");
  EXPECT_EQ(engine.Time().Scale(), 1);
}

// Every level's pause window lays its buttons out as the result windows do:
// one row along its bottom, inside the window, apart from each other and
// from the window's texts, with the key that resumes on Resume.
TEST(PausePanel, EveryLevelsPauseWindowHasTheResultWindowsRow) {
  const struct {
    std::string_view scene;
    std::string window;
    std::vector<std::string> buttons;
  } cases[] = {
      {scene_names::kCarDay, "/Canvas/PauseMenu", {"Resume", "Retry", "Exit"}},
      {scene_names::kBusNight, "/Canvas/PauseMenu", {"Resume", "Retry", "Exit"}},
      {scene_names::kDayCar, "/Canvas/PauseMenu", {"Resume", "Retry", "Exit"}},
      {scene_names::kGamePlay, "/Canvas/PauseMenu", {"Resume", "Restart", "MainMenu"}},
      {scene_names::kCourse, "/Canvas/Pause/Panel", {"Resume", "Retry", "Menu"}},
      {scene_names::kTruckCourse, "/Canvas/Pause/Panel", {"Resume", "Retry", "Menu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    // A new engine for each scene, so the stopped time of one case does not reach the next.
    Engine engine;
    RegisterGameScenes(engine.Scenes(), SourceContent());
    engine.Prefs().SetInt("ControlsCardShown", 3);
    ASSERT_TRUE(engine.LoadSceneNow(c.scene));
    engine.RunSeconds(0.5);
    Scene& scene = engine.ActiveScene();
    scene.FindPath("/Canvas/Controls/Pause")->GetComponent<Button>()->Click();
    engine.Frame();
    SceneObject* window = scene.FindPath(c.window);
    ASSERT_TRUE(window && window->ActiveInHierarchy());
    SceneObject* row = window->FindChild("Buttons");
    ASSERT_NE(row, nullptr);
    std::vector<std::string> names;
    for (auto& child : row->Children()) names.push_back(child->Name());
    // Compares whole lists, so a missing, extra or misplaced button fails.
    EXPECT_EQ(names, c.buttons);
    EXPECT_NE(row->FindChild("Resume")->GetComponent<KeyBinding>(), nullptr);
    UiLayout layout;
    layout.Build(scene, 844, 390);
    const Rect w = layout.Elements()[static_cast<size_t>(layout.Find(window))].rect;
    std::vector<Rect> placed;
    for (const std::string& name : c.buttons) {
      const Rect b = layout.Elements()[static_cast<size_t>(layout.Find(row->FindChild(name)))].rect;
      EXPECT_TRUE(b.x >= w.x && b.x + b.w <= w.x + w.w && b.y >= w.y && b.y + b.h <= w.y + w.h)
          << name << " outside the window";
      // Each button is held against all those placed before it. If one starts at 100 and is 80
      // wide, the next must start at 180 or further right; touching edges are allowed.
      for (const Rect& o : placed)
        EXPECT_TRUE(b.x >= o.x + o.w) << name << " not right of the last";
      placed.push_back(b);
    }
    for (const UiElement& e : layout.Elements()) {
      const Label* label = e.object->GetComponent<Label>();
      // Only texts directly under the window count. The captions of the buttons sit deeper, lie on
      // the row by design and would fail the check.
      if (!label || label->text.empty() || e.object->Parent() != window) continue;
      // A text must lie wholly to one side of the row in height, even if it is clear of the
      // buttons sideways.
      for (const Rect& b : placed)
        EXPECT_TRUE(e.rect.y >= b.y + b.h || e.rect.y + e.rect.h <= b.y)
            << "\"" << label->text << "\" over the row";
    }
  }
}

}  // namespace
}  // namespace ts
