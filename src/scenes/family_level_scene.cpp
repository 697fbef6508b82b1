#include "scenes/family_level_scene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/level_slots.h"
#include "garage/screen_placement.h"
#include "level/level_complete_window.h"
#include "level/obstacle_contact.h"
#include "level/parked_cue.h"
#include "level/parking_manager.h"
#include "level_ui/level_effects.h"
#include "level_ui/level_hud.h"
#include "level_ui/pause_men.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenes/family_scenes.h"
#include "scenes/layout_builder.h"
#include "scenes/level_roots.h"
#include "scenes/level_scene_parts.h"
#include "scenes/parking_place.h"
#include "scenes/pause_panel.h"
#include "scenes/replay_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/settings_panel.h"
#include "scenes/vehicle_prefab.h"
#include "vehicle/camera_manager.h"
#include "vehicle/car_loader.h"
#include "vehicle/level_loader.h"

namespace ts {

namespace {

constexpr int kRandomCarLevel = 55;  // the car list's entry for a random level

// The menus that work the shown level's ParkingManager.
struct LevelMenus {
  Handle<PauseMen> pause;
  Handle<LevelCompleteWindow> complete;

  // Called from a level's recipe as soon as its ParkingManager exists. An empty handle is skipped,
  // so a recipe run before the menus are made leaves them unwired instead of failing.
  void Wire(ParkingManager& manager) const {
    if (pause) pause->tManager = manager;
    if (complete) complete->manager = manager;
  }
};

// The result holds plain pointers to objects under the canvas. It can be copied into the recipes
// cheaply, but is valid only as long as those objects live.
ParkingScreens BuildScreens(SceneObject& canvas, SceneObject& controls) {
  ParkingScreens s;
  s.controls = &controls;
  // Before the windows, so that a window drawn over it hides the digit.
  s.countdown = &AddLabel(canvas, "CountDown", {0.5f, 0.5f}, {0, 140}, "3");
  s.countdown->fontSize = 72;
  s.countdown->Object().SetActive(false);
  s.finish = &AddWindow(canvas, "FinishMenu", "Parked!");
  s.failedHits = &AddWindow(canvas, "FailedMenu", "Too many hits");
  s.failedTime = &AddWindow(canvas, "FailedMenuTime", "Time is up");
  s.bar = &AddProgressBar(canvas, "LBar", s.barFill);
  // The obstacles write the count itself; the fourth hit loses.
  s.hits = &AddHitCount(canvas, "CollisionCount", ObstacleContact::kLosingHit);
  SceneObject& panel = AddWidget(canvas, "TimeDownMenu", {0.5f, 1}, {0, -50}, {220, 70});
  panel.AddComponent<Image>().sprite = MakeSprite("clock back", "rounded", {0, 0, 0, 0.5f});
  s.timePanel = &panel;
  s.timeText = &AddLabel(panel, "Time", {0.5f, 0.5f}, {0, 0}, "00:59");
  DressClock(panel, *s.timeText);
  s.helper = &AddLabel(canvas, "Helper", {0.5f, 0}, {0, 60}, "Next level unlocked").Object();
  s.helper->SetActive(false);
  return s;
}

// The pause panel over the driving view, the menu that runs it, and the way
// out of the finish and failure windows. Made after the level loader so the
// menu starts with the vehicle already spawned.
LevelMenus BuildPauseMenu(Scene& scene, const LevelSceneParts& parts, const ParkingScreens& s,
                          VehicleType family, int levelCount) {
  PauseMen& menu = BuildPausePanel(scene, parts, std::string(ScenesOf(family).select));
  Label& loading = *menu.LoadingText;

  // The finish window: the next open level, the same level again, or the
  // family's level list. The failure windows: again, or the list.
  auto& complete = s.finish->AddComponent<LevelCompleteWindow>();
  complete.levelCount = levelCount;
  complete.LoadingText = loading;
  complete.timeText = AddWindowLine(*s.finish, "Times", 70);
  complete.bestText = AddWindowLine(*s.finish, "Best", 25);
  complete.openedText = AddWindowLine(*s.finish, "Opened", -20);
  complete.openedText->color = {1, 0.82f, 0.3f, 1};
  AddWindowButton(*s.finish, "Levels", "Levels").onClick.Bind(menu, &PauseMen::Exit);
  AddWindowButton(*s.finish, "Retry", "Retry").onClick.Bind(menu, &PauseMen::Retry);
  Button& next = AddWindowButton(*s.finish, "Next", "Next");
  next.onClick.Bind(complete, &LevelCompleteWindow::NextLevel);
  complete.nextButton = next.Object();
  for (SceneObject* window : {s.failedHits, s.failedTime}) {
    AddWindowButton(*window, "Levels", "Levels").onClick.Bind(menu, &PauseMen::Exit);
    AddWindowButton(*window, "Retry", "Retry").onClick.Bind(menu, &PauseMen::Retry);
  }
  return {menu, complete};
}

}  // namespace

void BuildFamilyLevelScene(Scene& scene, const GameContent& content, VehicleType family,
                           bool night) {
  const FamilyCatalogue& catalogue = FamilyOf(content.Catalog(), family);

  float groundSize = 80;
  for (const std::string& id : catalogue.levels)
    if (const LevelLayout* l = content.Layout(id)) groundSize = std::max(groundSize, l->groundSize);
  LevelSceneParts parts = BuildLevelSceneParts(scene, night, groundSize);
  ParkingScreens screens = BuildScreens(*parts.canvas, *parts.controls);
  // The level the loader will show, as the level list stored it.
  const int level = StoredFamilyLevel(scene, family);
  SetFirstLevel(parts.aids, level);
  if (family == VehicleType::Car && level == kRandomCarLevel)
    parts.aids.hud->nameOverride = "Random level";

  SceneObject& landscape = scene.CreateObject("LandscapeCanvas");
  landscape.AddComponent<UiRect>().Stretch();
  AddLabel(landscape, "Mode", {0, 1}, {160, -110}, night ? "Night" : "Day");
  landscape.SetActive(false);
  SceneObject& portrait = scene.CreateObject("PortraitCanvas");
  portrait.AddComponent<UiRect>().Stretch();
  AddLabel(portrait, "Mode", {0.5f, 1}, {0, -130}, night ? "Night" : "Day");
  parts.upright = &portrait.AddComponent<ScreenPlacement>();
  PlaceHintInPortrait(*parts.upright, *parts.canvas, kHintTop);
  portrait.SetActive(false);

  SceneObject& loaderObject = scene.CreateObject("LevelLoader");
  auto& loader = loaderObject.AddComponent<LevelLoader>();
  loader.vehicleType = family;
  loader.lanscapeCanvas = landscape;
  loader.potraitCanvas = portrait;
  for (size_t i = 0; i < catalogue.vehicles.size(); ++i)
    loader.Cars.push_back(MakeVehiclePrefab(catalogue.vehicles[i],
                                            {family, static_cast<int>(i), VehicleMarkers::Ends}));

  // Only the level the loader shows is built: every other root stays a
  // recipe. The menus made below learn the shown level's manager once it is.
  auto menus = std::make_shared<LevelMenus>();
  SceneObject& levels = AddPart(loaderObject, "Levels");
  LevelRootsSetup roots = ParkingLevelRoots(catalogue.slots);
  roots.layout = [&](int slot) {
    return content.Layout(catalogue.levels[SlotOf(catalogue, slot).layout]);
  };
  roots.build = [&catalogue, family, night, screens, menus, aids = parts.aids,
                 cameras = Handle<CameraManager>(parts.cameras)](
                    SceneObject& built, const LevelLayout& layout, int slot) {
    const std::optional<int> minutes = SlotTimeLimit(layout, SlotOf(catalogue, slot).round);
    ParkingManager& manager = BuildParkingManager(built, family, screens, minutes);
    menus->Wire(manager);
    BuildParkingPlace(built, layout.place, manager);
    SceneObject& place = *built.FindChild("Place");
    if (cameras) cameras->framed.push_back(place);
    AddParkedCue(aids, place, layout.place.width, layout.place.length).manager = manager;
    BuildObstacles(built, layout, {.night = night});
    SceneObject& spawn = AddPart(built, "CarLoader", layout.start.position, YawOf(layout.start));
    spawn.AddComponent<CarLoader>().vType = family;
  };
  loader.Levels = AddLevelRoots(levels, parts.aids, roots);
  *menus = BuildPauseMenu(scene, parts, screens, family, catalogue.slots);
  LevelEffects& effects = *parts.aids.effects;
  effects.hits = LevelEffects::Hits::Manager;  // the obstacles sound the hits
  effects.winWindows = {screens.finish};
  effects.lossWindows = {screens.failedHits, screens.failedTime};
  AddReplayParts(scene, content,
                 family == VehicleType::Car   ? LevelListId::Car
                 : family == VehicleType::Bus ? LevelListId::Bus
                                              : LevelListId::Truck);
}

}  // namespace ts
