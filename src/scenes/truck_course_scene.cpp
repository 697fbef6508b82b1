#include "scenes/truck_course_scene.h"

#include <memory>
#include <string>

#include "content/game_content.h"
#include "garage/screen_placement.h"
#include "level_ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenes/course_scene.h"
#include "scenes/level_hud_parts.h"
#include "scenes/replay_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "vehicle/level_loader.h"

namespace ts {

void BuildTruckCourseScene(Scene& scene, const GameContent& content) {
  const FamilyCatalogue& trucks = content.Catalog().truckMenu;
  CourseScene course = BuildCourseScene(
      scene, content, {&trucks.levels, trucks.slots, &trucks.vehicles, VehicleType::Truck});

  // The interface of each layout; LevelLoader shows the one "control" names.
  SceneObject& landscape =
      AddWidget(*course.parts.canvas, "LandscapeCanvas", {0.5f, 0.5f}, {0, 0}, {0, 0});
  landscape.GetComponent<UiRect>()->Stretch();
  landscape.SetActive(false);
  SceneObject& portrait =
      AddWidget(*course.parts.canvas, "PortraitCanvas", {0.5f, 0.5f}, {0, 0}, {0, 0});
  portrait.GetComponent<UiRect>()->Stretch();
  portrait.SetActive(false);
  // Portrait is narrow: the health, the level's name and the coins go in one
  // column under the banner's corner instead of side by side, the hint
  // under them.
  auto& column = portrait.AddComponent<ScreenPlacement>();
  SceneObject& canvas = *course.parts.canvas;
  const struct {
    const char* name;
    Vec2 centre, size;
  } places[] = {{"Health", {0, -118}, {230, 76}},
                {"LevelName", {0, -186}, {400, 60}},
                {"Coins", {0, -246}, {230, 64}}};
  for (const auto& p : places)
    if (SceneObject* element = canvas.FindChild(p.name))
      column.places.push_back({*element->GetComponent<UiRect>(), {0.5f, 1}, p.centre, p.size});
  PlaceHintInPortrait(column, canvas, -310);
  course.loader->lanscapeCanvas = landscape;
  course.loader->potraitCanvas = portrait;
  AddReplayParts(scene, content, LevelListId::TruckCourse);
}

}  // namespace ts
