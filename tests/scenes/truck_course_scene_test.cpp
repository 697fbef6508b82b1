// "TruckCourse" as the game builds it: the truck the menu chose, the layout
// "control" names (landscape, portrait, or neither for any other value),
// its levels going by the car level number, and its menu buttons leading
// back to the truck menu.

#include "scenes/truck_course_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/device/device_services.h"
#include "platform/render/render_queue.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "support/source_assets.h"

namespace ts {
namespace {

using namespace scene_names;

class TruckCourseScene : public test::GameSceneTest {
 protected:
  void Load(int truck, int control, int level = 0) {
    P().SetInt("CarID", truck);
    P().SetInt("control", control);
    P().SetInt("CarLevelID", level);
    engine.Device().SetOrientation(ScreenOrientation::AutoRotation);
    ASSERT_TRUE(engine.LoadSceneNow(kTruckCourse));
    engine.Frame();  // the spawn point switches the scene camera on as it starts
    ASSERT_NE(RenderQueue::ChooseCamera(S()), nullptr);
    engine.RunSeconds(0.5);
  }
  Vec2 Centre(const std::string& path) {
    const UiRect* r = At(path)->GetComponent<UiRect>();
    return (r->offsetMin + r->offsetMax) * 0.5f;
  }
  GameContent content = GameContent::Load(SourceAssetsDir());
};

TEST_F(TruckCourseScene, DrivesTheChosenTruckWithTheLayoutThatControlNames) {
  const auto& trucks = content.Catalog().truckMenu.vehicles;
  const struct {
    int truck, control;
    ScreenOrientation orientation;
    bool landscape, portrait;
  } cases[] = {
      {0, 0, ScreenOrientation::LandscapeLeft, true, false},
      {1, 1, ScreenOrientation::Portrait, false, true},
      {4, 1, ScreenOrientation::Portrait, false, true},
      {2, 2, ScreenOrientation::AutoRotation, false, false},  // left as it was
      {3, -1, ScreenOrientation::AutoRotation, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.truck) + " control " + std::to_string(c.control));
    Load(c.truck, c.control);
    ASSERT_EQ(S().FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(S().FindWithTag("Player")->Name(), trucks[static_cast<size_t>(c.truck)].name);
    EXPECT_EQ(engine.Device().Orientation(), c.orientation);
    EXPECT_EQ(Shown("/Canvas/LandscapeCanvas"), c.landscape);
    EXPECT_EQ(Shown("/Canvas/PortraitCanvas"), c.portrait);
    // Portrait stacks the health, the level's name and the coins in one column.
    const Vec2 health = Centre("/Canvas/Health"), coins = Centre("/Canvas/Coins");
    if (c.portrait) {
      EXPECT_EQ(health.x, coins.x);
      EXPECT_LT(coins.y, Centre("/Canvas/LevelName").y);
      EXPECT_LT(Centre("/Canvas/LevelName").y, health.y);
    } else {
      EXPECT_NE(health.x, coins.x);
    }
  }
}

TEST_F(TruckCourseScene, GoesByTheCarLevelNumberAndItsMenuButtonsLeadToTheMainMenu) {
  const auto& levels = content.Catalog().truckMenu.levels;
  ASSERT_GE(levels.size(), 5u);
  Load(0, 0, 3);
  EXPECT_EQ(At("/LevelLoader/Levels")->Children().size(), 55u);
  EXPECT_TRUE(Shown("/LevelLoader/Levels/Level 3"));
  EXPECT_EQ(Text("/Canvas/LevelName"), "Level 4");
  // The extra entries (when there are fewer layouts than entries) play the
  // layouts again in turn; only the shown level is built.
  if (levels.size() < 55) {
    Load(0, 0, static_cast<int>(levels.size()));
    const size_t again =
        At("/LevelLoader/Levels/Level " + std::to_string(levels.size()))->Children().size();
    Load(0, 0, 0);
    EXPECT_EQ(again, At("/LevelLoader/Levels/Level 0")->Children().size());
  }

  ClickShown("/Canvas/Controls/Pause");
  ClickShown("/Canvas/Pause/Panel/Buttons/Menu");
  engine.Frame();
  EXPECT_EQ(S().Name(), kMenu);
}

// A level played upright ends on a phone held upright as on a desktop's
// upright window: the complete and the failed panel whole on the screen, with
// the Replay their run offers, no two buttons meeting and none over the title.
TEST_F(TruckCourseScene, TheResultPanelsFitAPhoneHeldUpright) {
  Load(0, 1);
  auto meet = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const char* name : {"LevelComplete", "LevelFailed"}) {
    SCOPED_TRACE(name);
    SceneObject& dialog = *At(std::string("/Canvas/") + name);
    const SceneObject* panel = dialog.FindChild("Panel");
    dialog.SetActive(true);  // as the level's end shows it, its run recorded
    SceneObject* replay = panel->FindChild("Replay");
    if (!replay) replay = panel->FindChild("Buttons/Replay");
    ASSERT_NE(replay, nullptr);
    replay->SetActive(true);
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{720, 1280}}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      UiLayout layout;
      layout.Build(S(), width, height);
      std::vector<Rect> buttons;
      Rect title{};
      for (const UiElement& e : layout.Elements()) {
        bool inPanel = false;
        for (const SceneObject* o = e.object; o; o = o->Parent()) inPanel = inPanel || o == panel;
        if (!inPanel) continue;
        const Rect& r = e.rect;
        EXPECT_GE(r.x, -0.5f) << e.object->Name();
        EXPECT_LE(r.x + r.w, width + 0.5f) << e.object->Name();
        EXPECT_GE(r.y, -0.5f) << e.object->Name();
        EXPECT_LE(r.y + r.h, height + 0.5f) << e.object->Name();
        if (e.object->Name() == "Title" && e.object->Parent() == panel) title = r;
        if (!e.object->GetComponent<Button>()) continue;
        for (const Rect& b : buttons) EXPECT_FALSE(meet(r, b)) << e.object->Name();
        buttons.push_back(r);
      }
      ASSERT_GT(title.w, 0);
      for (const Rect& b : buttons) EXPECT_FALSE(meet(title, b)) << "a button over the title";
    }
    dialog.SetActive(false);
  }
}

}  // namespace
}  // namespace ts
