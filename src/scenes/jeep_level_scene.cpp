#include "scenes/jeep_level_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/level_slots.h"
#include "front_end/ui.h"
#include "level/hit_counter.h"
#include "level/parked_cue.h"
#include "level/parking_m.h"
#include "level/timer.h"
#include "level_ui/level_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/key_binding.h"
#include "platform/render/camera.h"
#include "scenes/layout_builder.h"
#include "scenes/level_roots.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/pack_level_parts.h"
#include "scenes/replay_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/settings_panel.h"
#include "scenes/vehicle_prefab.h"
#include "vehicle/camera_manager.h"
#include "vehicle/level_manager.h"

namespace ts {

namespace {

// What the player sees over the driving view besides the controls.
struct JeepScreens {
  WinWindow success;
  SceneObject* failed = nullptr;
  SceneObject* pause = nullptr;
  // The bar and its fill go to each level's ParkingM, as its canvas and loadingImage.
  SceneObject* bar = nullptr;
  Image* barFill = nullptr;
  Label* hits = nullptr;
};

JeepScreens BuildScreens(SceneObject& canvas, const std::string& levelTitle) {
  JeepScreens s;
  // The first text comes from HitCounter itself, so it has the same form as what the counters
  // write later.
  s.hits = &AddLevelHeading(canvas, levelTitle, "Hits", HitCounter::Text(0), false);
  // The timer finds its label by the names "TimerPanel" and "Time", so they have to change
  // together with that lookup.
  SceneObject& clock =
      AddPanel(canvas, "TimerPanel", {0.5f, 1}, {0, -46}, {300, 64}, {0, 0, 0, 0.45f});
  AddLabel(clock, "Time", {0.5f, 0.5f}, {0, 0}, "00 : 00 : 00").fontSize = 34;

  // AddProgressBar returns the bar and sets s.barFill, which is null until then.
  s.bar = &AddProgressBar(canvas, "ParkBar", s.barFill);
  s.success = AddWinWindow(canvas, "Success", "Parked!");
  s.failed = &AddWindow(canvas, "Failed", "Too many hits");
  // The limit is spelled out here and not read from HitCounter, so a change of one calls for a
  // change of the other.
  AddLabel(*s.failed, "Why", {0.5f, 0.5f}, {0, 20}, "The fourth hit ends the level").fontSize = 26;
  s.pause = &AddWindow(canvas, "PauseMenu", "Paused");
  return s;
}

// The buttons of the windows and the pause panel, all run by the UI.
void BindButtons(UI& ui, const JeepScreens& s, SceneObject& controls) {
  controls.FindChild("Pause")->GetComponent<Button>()->onClick.Bind(ui, &UI::Pause);

  SceneObject& win = *s.success.window;
  AddWindowButton(win, "MainMenu", "Menu").onClick.Bind(ui, &UI::MainMenu);
  AddWindowButton(win, "Restart", "Restart").onClick.Bind(ui, &UI::Restart);
  Button& next = AddWindowButton(win, "Next", "Next");
  next.onClick.Bind(ui, &UI::Next);
  ui.NextLevelButton = next.Object();

  AddWindowButton(*s.failed, "MainMenu", "Menu").onClick.Bind(ui, &UI::MainMenu);
  AddWindowButton(*s.failed, "Restart", "Restart").onClick.Bind(ui, &UI::Restart);

  Button& resume = AddWindowButton(*s.pause, "Resume", "Resume");
  resume.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  resume.onClick.Bind(ui, &UI::Resume);
  AddWindowButton(*s.pause, "Restart", "Restart").onClick.Bind(ui, &UI::Restart);
  AddWindowButton(*s.pause, "MainMenu", "Menu").onClick.Bind(ui, &UI::MainMenu);
}

}  // namespace

void BuildJeepLevelScene(Scene& scene, const GameContent& content) {
  const FamilyCatalogue& jeeps = content.Catalog().jeep;

  float groundSize = 80;
  for (const std::string& id : jeeps.levels)
    if (const LevelLayout* l = content.Layout(id)) groundSize = std::max(groundSize, l->groundSize);
  LevelSceneParts parts = BuildLevelSceneParts(scene, false, groundSize);
  // No spawn point switches the scene camera on here: it looks from the first
  // frame, and follows the jeep once it stands on its marker.
  scene.Find("OrbitCamera")->GetComponent<Camera>()->SetEnabled(true);

  // The level about to be shown names itself on screen (LevelManager shows
  // level 0 for a number the scene lacks).
  const int shown =
      LevelManager::lvl >= 0 && LevelManager::lvl < jeeps.slots ? LevelManager::lvl : 0;
  std::string title = "Level " + std::to_string(shown + 1);
  if (!jeeps.levels.empty())
    if (const LevelLayout* l = content.Layout(jeeps.levels[SlotOf(jeeps, shown).layout]))
      title += "  " + l->title;
  JeepScreens screens = BuildScreens(*parts.canvas, title);
  SetFirstLevel(parts.aids, shown);

  SceneObject& managerObject = scene.CreateObject("LevelManager");
  auto& manager = managerObject.AddComponent<LevelManager>();

  // The jeeps wait hidden away from every level until one is placed. Each
  // counts its own hits.
  SceneObject& garage = scene.CreateObject("Jeeps");
  for (size_t i = 0; i < jeeps.vehicles.size(); ++i) {
    Prefab prefab = MakeVehiclePrefab(
        jeeps.vehicles[i], {VehicleType::Car, static_cast<int>(i), VehicleMarkers::JeepSix});
    SceneObject& jeep = AddPart(garage, prefab.Name(), {static_cast<float>(i) * 4, 0, -60});
    jeep.SetActive(false);
    prefab.Build(jeep);
    auto& alarm = jeep.AddComponent<AudioSource>();
    alarm.clip = ClipLibrary::Shared().Get("alarm");
    alarm.playOnWake = false;
    alarm.spatialBlend = 0;
    auto& hits = jeep.AddComponent<HitCounter>();
    hits.hitsText = screens.hits;
    hits.alarm = alarm;
    manager.jeeps.push_back(jeep);
  }

  SceneObject& levels = scene.CreateObject("Levels");
  SceneObject& markers = scene.CreateObject("Positions");
  auto layoutOf = [&](int slot) {
    return content.Layout(jeeps.levels[SlotOf(jeeps, slot).layout]);
  };
  // LevelManager shows a root for every slot, and a vehicle at its start.
  LevelRootsSetup roots = ParkingLevelRoots(jeeps.slots);
  roots.rootWhenMissing = true;
  roots.layout = layoutOf;
  roots.build = [screens, cameras = Handle<CameraManager>(parts.cameras), aids = parts.aids](
                    SceneObject& built, const LevelLayout& layout, int) {
    const ParkingPlace& place = layout.place;
    SceneObject& placeObject = AddPart(built, "Place", place.pose.position, YawOf(place.pose));
    AddBox(placeObject, {place.width, 2.5f, place.length}, {0, 1.25f, 0}, true);
    auto& parking = placeObject.AddComponent<ParkingM>();
    parking.loadingImage = screens.barFill;
    parking.canvas = screens.bar;
    parking.Success = screens.success.window;
    parking.Failed = screens.failed;
    BuildPlaceMarking(placeObject, place.width, place.length).SetTag("ParkPlace");
    if (cameras) cameras->framed.push_back(placeObject);
    AddParkedCue(aids, placeObject, place.width, place.length).place = parking;
    // The jeeps count their hits themselves (HitCounter): no ParkingManager.
    BuildObstacles(built, layout, {.countHits = false});
  };
  manager.levels = AddLevelRoots(levels, parts.aids, roots);
  for (int slot = 0; slot < jeeps.slots; ++slot) {
    const LevelLayout* layout = layoutOf(slot);
    const Pose start = layout ? layout->start : Pose{};
    manager.position.push_back(
        AddPart(markers, "Start " + std::to_string(slot), start.position, YawOf(start)));
  }

  auto& timer = scene.CreateObject("Timer").AddComponent<Timer>();
  timer.timerLabel =
      parts.canvas->FindChild("TimerPanel")->FindChild("Time")->GetComponent<Label>();

  // After LevelManager: when the UI starts, "1Level" already names the level
  // shown, and the win window's Next knows whether a level follows.
  auto& ui = scene.CreateObject("UI").AddComponent<UI>();
  ui.Controls = parts.controls;
  ui.Failed = screens.failed;
  ui.PauseMenu = screens.pause;
  ui.levelCount = jeeps.slots;
  BindButtons(ui, screens, *parts.controls);
  AddLevelSettings(*screens.pause, parts);
  LevelEffects& effects = *parts.aids.effects;
  effects.hits = LevelEffects::Hits::Jeep;  // the jeep's counter sounds the hits
  effects.winWindows = {screens.success.window};
  effects.lossWindows = {screens.failed};
  AddReplayParts(scene, content, LevelListId::Jeep);
}

}  // namespace ts
