// Every course layout, with every vehicle of its scene (the cars of "Course",
// the truck menu's trucks of "TruckCourse"), is driven from its start over
// the finish line by the bot, a careful player: no hit on the way, the finish
// camera, and the level-complete panel with three stars.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bot/scripted_driver.h"
#include "content/content_loader.h"
#include "content/game_content.h"
#include "level_ui/collide_effect.h"
#include "level_ui/star_effect.h"
#include "level_ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"

namespace ts {
namespace {

using bot::ScriptedDriver;

// The bot drives to a parking place: a course's is its finish line.
LevelLayout ToTheFinish(const LevelLayout& course) {
  LevelLayout l = course;
  l.place.pose = course.finish->pose;
  l.place.width = course.finish->size.x;
  l.place.length = course.finish->size.z;
  return l;
}

TEST(CourseWinnable, EveryCourseLayoutIsDrivenOverTheLineWithoutAHit) {
  Log::SetEcho(false);
  GameContent content = GameContent::Load(AssetsDir());
  ASSERT_TRUE(content.Ok());
  const Catalogue& c = content.Catalog();
  const struct {
    std::string_view scene;
    const std::vector<std::string>& levels;
    const std::vector<VehicleTemplate>& vehicles;
    size_t fewestLevels;
  } courses[] = {{scene_names::kCourse, c.course.levels, c.car.vehicles, 10},
                 {scene_names::kTruckCourse, c.truckMenu.levels, c.truckMenu.vehicles, 5}};
  for (const auto& course : courses) {
    ASSERT_GE(course.levels.size(), course.fewestLevels) << course.scene;
    for (size_t level = 0; level < course.levels.size(); ++level) {
      for (size_t vehicle = 0; vehicle < course.vehicles.size(); ++vehicle) {
        const LevelLayout layout = ToTheFinish(*content.Layout(course.levels[level]));
        SCOPED_TRACE(layout.id + " with " + course.vehicles[vehicle].name);
        Engine engine;
        RegisterGameScenes(engine.Scenes());
        engine.Prefs().SetInt("CarLevelID", static_cast<int>(level));
        engine.Prefs().SetInt("CarID", static_cast<int>(vehicle));
        ASSERT_TRUE(engine.LoadSceneNow(course.scene));
        engine.RunSeconds(0.5);
        Scene& s = engine.ActiveScene();
        SceneObject* player = s.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        CollideEffect* effect = player->GetComponent<CollideEffect>();
        ASSERT_NE(effect, nullptr);

        ScriptedDriver driver(engine, *player, layout, course.vehicles[vehicle]);
        ASSERT_TRUE(driver.Plan()) << driver.Trace();
        driver.Drive(60);  // it stops dead on the line, so it ends "stuck" there
        ASSERT_NE(effect->State(), CollideEffect::Run::Driving)
            << driver.Trace() << "stood at " << player->WorldPosition().x << ", "
            << player->WorldPosition().z;
        EXPECT_EQ(UIManager::instance->collisionvalue, 3) << driver.Trace();
        engine.RunSeconds(3.5);
        EXPECT_EQ(effect->State(), CollideEffect::Run::Complete);
        EXPECT_TRUE(s.FindPath("/LandCam")->ActiveSelf());
        auto* stars = s.FindPath("/Canvas/LevelComplete/Panel")->GetComponent<StarEffect>();
        EXPECT_EQ(stars->Lit(), 3);
      }
    }
  }
}

}  // namespace
}  // namespace ts
