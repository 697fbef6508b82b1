#include "scenes/jeep_level_scene.h"

#include <algorithm>
#include <string>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/level_slots.h"
#include "front_end/ui.h"
#include "level/parking_m.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenes/layout_builder.h"
#include "scenes/level_scene_parts.h"
#include "scenes/pause_panel.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefab.h"
#include "vehicle/level_manager.h"

namespace ts {

void BuildJeepLevelScene(Scene& scene) {
  GameContent content = GameContent::Load(AssetsDir());
  for (const std::string& problem : content.Problems()) Log::Notice(problem);
  const FamilyCatalogue& jeeps = content.Catalog().jeep;

  float groundSize = 80;
  for (const std::string& id : jeeps.levels)
    if (const LevelLayout* l = content.Layout(id)) groundSize = std::max(groundSize, l->groundSize);
  LevelSceneParts parts = BuildLevelSceneParts(scene, false, groundSize);

  SceneObject& success = AddWindow(*parts.canvas, "Success", "Parked!");
  SceneObject& failed = AddWindow(*parts.canvas, "Failed", "Try again");
  Image* fill = nullptr;
  SceneObject& bar = AddProgressBar(*parts.canvas, "ParkBar", fill);

  // The scene's button handler: the parking place hides its controls on a win.
  scene.CreateObject("UI").AddComponent<UI>().Controls = parts.controls;

  SceneObject& managerObject = scene.CreateObject("LevelManager");
  auto& manager = managerObject.AddComponent<LevelManager>();

  // The jeeps wait hidden away from every level until one is placed.
  SceneObject& garage = scene.CreateObject("Jeeps");
  for (size_t i = 0; i < jeeps.vehicles.size(); ++i) {
    Prefab prefab = MakeVehiclePrefab(
        jeeps.vehicles[i], {VehicleType::Car, static_cast<int>(i), VehicleMarkers::JeepSix});
    SceneObject& jeep = AddPart(garage, prefab.Name(), {static_cast<float>(i) * 4, 0, -60});
    jeep.SetActive(false);
    prefab.Build(jeep);
    manager.jeeps.push_back(jeep);
  }

  SceneObject& levels = scene.CreateObject("Levels");
  SceneObject& markers = scene.CreateObject("Positions");
  for (int slot = 0; slot < jeeps.slots; ++slot) {
    LevelSlot s = SlotOf(jeeps, slot);
    const LevelLayout* layout = content.Layout(jeeps.levels[s.layout]);
    SceneObject& root = AddPart(levels, "Level " + std::to_string(slot));
    root.SetActive(false);
    manager.levels.push_back(root);
    Pose start = layout ? layout->start : Pose{};
    manager.position.push_back(
        AddPart(markers, "Start " + std::to_string(slot), start.position, YawOf(start)));
    if (!layout) continue;  // already reported with the content's problems

    const ParkingPlace& place = layout->place;
    SceneObject& placeObject = AddPart(root, "Place", place.pose.position, YawOf(place.pose));
    AddBox(placeObject, {place.width, 2.5f, place.length}, {0, 1.25f, 0}, true);
    auto& parking = placeObject.AddComponent<ParkingM>();
    parking.loadingImage = fill;
    parking.canvas = bar;
    parking.Success = success;
    parking.Failed = failed;
    BuildPlaceMarking(placeObject, place.width, place.length).SetTag("ParkPlace");
    // No ParkingManager counts hits here: the jeep levels are won or retried
    // from their own windows.
    BuildObstacles(root, *layout, {.countHits = false});
  }
  BuildPausePanel(scene, parts, std::string(scene_names::kMenu));
}

}  // namespace ts
