#include "scenes/day_car_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "garage/screen_placement.h"
#include "level/loading_b_for2.h"
#include "level/parked_cue.h"
#include "level/parking_manager.h"
#include "level/timer.h"
#include "level/timer_counter_rcc.h"
#include "level_ui/day_car_menu.h"
#include "level_ui/level_effects.h"
#include "level_ui/pause_men.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/prefs/pref_store.h"
#include "scenes/layout_builder.h"
#include "scenes/level_roots.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/pack_level_parts.h"
#include "scenes/parking_place.h"
#include "scenes/pause_panel.h"
#include "scenes/replay_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/settings_panel.h"
#include "scenes/vehicle_prefab.h"
#include "state/pref_keys.h"
#include "vehicle/camera_manager.h"
#include "vehicle/car_loader.h"
#include "vehicle/level_loader.h"

namespace ts {

namespace {

// The pack's progress lives in its own keys ("2L..", "2LevelPointer"): its
// levels' ParkingManagers belong to no family, so a pack-2 win neither keeps
// a car level's best time nor opens the next car level.
constexpr VehicleType kNoFamily = static_cast<VehicleType>(-1);

struct Screens {
  WinWindow finish;
  ParkingScreens parking;  // what every level's ParkingManager works
  SceneObject* ticketBar = nullptr;
  Image* ticketFill = nullptr;
  Label* clock = nullptr;
  Label* elapsed = nullptr;
};

Screens BuildScreens(SceneObject& canvas, SceneObject& controls, const std::string& levelTitle) {
  Screens s;
  ParkingScreens& p = s.parking;
  p.controls = &controls;
  // The obstacles write the count itself.
  p.hits = &AddLevelHeading(canvas, levelTitle, "CollisionCount", "0", true);
  SceneObject& clock = AddPanel(canvas, "Clock", {0.5f, 1}, {0, -48}, {260, 72}, {0, 0, 0, 0.5f});
  s.clock = &AddLabel(clock, "Time", {0.5f, 0.5f}, {0, 0}, "");
  s.clock->fontSize = 44;
  // The time taken so far, under the time left.
  s.elapsed = &AddLabel(canvas, "Elapsed", {0.5f, 1}, {0, -102}, "00 : 00 : 00");
  s.elapsed->fontSize = 24;

  // Under the windows, so a window drawn over it hides the digit.
  p.countdown = &AddLabel(canvas, "CountDown", {0.5f, 0.5f}, {0, 140}, "3");
  p.countdown->fontSize = 72;
  p.countdown->Object().SetActive(false);
  p.bar = &AddProgressBar(canvas, "LBar", p.barFill);
  s.ticketBar = &AddProgressBar(canvas, "TicketBar", s.ticketFill);
  s.ticketBar->GetComponent<UiRect>()->Place({0.5f, 0}, {0, 260}, {420, 40});
  AddLabel(*s.ticketBar, "Text", {0.5f, 1}, {0, 26}, "Ticket...").fontSize = 24;

  s.finish = AddWinWindow(canvas, "FinishMenu", "Parked!");
  p.finish = s.finish.window;
  p.failedHits = &AddWindow(canvas, "FailedMenu", "Too many hits");
  AddLabel(*p.failedHits, "Why", {0.5f, 0.5f}, {0, 20}, "The fourth hit ends the level").fontSize =
      26;
  p.failedTime = &AddWindow(canvas, "FailedMenuTime", "Time is up");
  AddLabel(*p.failedTime, "Why", {0.5f, 0.5f}, {0, 20}, "Park before the clock runs out").fontSize =
      26;
  return s;
}

// A ticket machine beside the way in: a bar fills while the car stops in its zone.
void BuildTicketZone(SceneObject& levelRoot, const Volume& zone, const Screens& s) {
  SceneObject& root = AddPart(levelRoot, "Ticket", zone.pose.position, YawOf(zone.pose));
  AddBox(root, zone.size, {0, zone.size.y * 0.5f, 0}, true);
  auto& loading = root.AddComponent<LoadingBFor2>();
  loading.loadingImage = s.ticketFill;
  loading.Bar = s.ticketBar;
  AddMesh(AddPart(root, "Lines", {0, 0.02f, 0}), MeshShape::Plane,
          {zone.size.x, 0.01f, zone.size.z}, MakeMaterial("ticket zone", {0.95f, 0.75f, 0.1f, 1}))
      .unlit = true;
  SceneObject& machine = AddPart(root, "Machine", {zone.size.x * 0.5f + 0.6f, 0.7f, 0});
  AddMesh(machine, MeshShape::Box, {0.5f, 1.4f, 0.5f},
          MakeMaterial("ticket machine", {0.2f, 0.45f, 0.8f, 1}));
}

// Portrait is narrow: the clock and the time taken go under the level's
// heading instead of over its end. LevelLoader shows this in portrait.
SceneObject& BuildPortraitPlaces(SceneObject& canvas, const Screens& s) {
  SceneObject& portrait = AddWidget(canvas, "PortraitCanvas", {0.5f, 0.5f}, {0, 0}, {0, 0});
  portrait.GetComponent<UiRect>()->Stretch();
  portrait.SetActive(false);
  auto& column = portrait.AddComponent<ScreenPlacement>();
  column.places.push_back(
      {*s.clock->Object().Parent()->GetComponent<UiRect>(), {0.5f, 1}, {0, -160}, {260, 72}});
  column.places.push_back(
      {*s.elapsed->Object().GetComponent<UiRect>(), {0.5f, 1}, {0, -214}, {400, 60}});
  PlaceHintInPortrait(column, canvas, -280);
  return portrait;
}

void BindButtons(DayCarMenu& menu, const Screens& s) {
  SceneObject& win = *s.finish.window;
  const ParkingScreens& p = s.parking;
  AddWindowButton(win, "Levels", "Levels").onClick.Bind(menu, &DayCarMenu::Levels);
  AddWindowButton(win, "Retry", "Retry").onClick.Bind(menu, &DayCarMenu::Retry);
  Button& next = AddWindowButton(win, "Next", "Next");
  next.onClick.Bind(menu, &DayCarMenu::Next);
  next.Object().SetActive(false);  // shown when the window opens, if a level follows
  menu.nextButton = next.Object();
  for (SceneObject* window : {p.failedHits, p.failedTime}) {
    AddWindowButton(*window, "Levels", "Levels").onClick.Bind(menu, &DayCarMenu::Levels);
    AddWindowButton(*window, "Retry", "Retry").onClick.Bind(menu, &DayCarMenu::Retry);
  }
  menu.windows = {p.finish, p.failedHits, p.failedTime};
}

}  // namespace

void BuildDayCarScene(Scene& scene, const GameContent& content) {
  const Catalogue& catalogue = content.Catalog();
  const TimedPack& pack = catalogue.pack2;

  float groundSize = 80;
  for (const std::string& id : pack.levels)
    if (const LevelLayout* l = content.Layout(id)) groundSize = std::max(groundSize, l->groundSize);
  LevelSceneParts parts = BuildLevelSceneParts(scene, false, groundSize);

  // The level the loader will show names itself on screen.
  const int chosen = scene.GetServices().prefs.GetInt(pref_keys::kPack2Level);
  const int shown = chosen >= 0 && chosen < static_cast<int>(pack.levels.size()) ? chosen : 0;
  std::string title = "Level " + std::to_string(shown + 1);
  if (!pack.levels.empty())
    if (const LevelLayout* l = content.Layout(pack.levels[static_cast<size_t>(shown)]))
      title += "  " + l->title;
  Screens screens = BuildScreens(*parts.canvas, *parts.controls, title);
  SetFirstLevel(parts.aids, shown);

  // Before the clock, so a window opened in the physics stops the clock in
  // the same frame, before it can also time out.
  auto& menu = scene.CreateObject("DayCarMenu").AddComponent<DayCarMenu>();
  menu.levelCount = static_cast<int>(pack.levels.size());
  BindButtons(menu, screens);

  SceneObject& loaderObject = scene.CreateObject("LevelLoader");
  auto& loader = loaderObject.AddComponent<LevelLoader>();
  loader.vehicleType = VehicleType::Car;
  loader.packTwo = true;
  SceneObject& portrait = BuildPortraitPlaces(*parts.canvas, screens);
  loader.potraitCanvas = portrait;
  parts.upright = portrait.GetComponent<ScreenPlacement>();
  const FamilyCatalogue& cars = catalogue.car;
  for (size_t i = 0; i < cars.vehicles.size(); ++i)
    loader.Cars.push_back(MakeVehiclePrefab(
        cars.vehicles[i], {VehicleType::Car, static_cast<int>(i), VehicleMarkers::Ends}));

  SceneObject& levels = AddPart(loaderObject, "Levels");
  LevelRootsSetup roots = ParkingLevelRoots(static_cast<int>(pack.levels.size()));
  roots.layout = [&](int level) { return content.Layout(pack.levels[static_cast<size_t>(level)]); };
  roots.build = [screens, cameras = Handle<CameraManager>(parts.cameras), aids = parts.aids](
                    SceneObject& built, const LevelLayout& layout, int) {
    // The pack's own clock (TimerCounterRCC) times these levels.
    ParkingManager& manager = BuildParkingManager(built, kNoFamily, screens.parking, std::nullopt);
    BuildParkingPlace(built, layout.place, manager);
    SceneObject& place = *built.FindChild("Place");
    if (cameras) cameras->framed.push_back(place);
    AddParkedCue(aids, place, layout.place.width, layout.place.length).manager = manager;
    BuildObstacles(built, layout, {});
    if (layout.ticket) BuildTicketZone(built, *layout.ticket, screens);
    SceneObject& spawn = AddPart(built, "CarLoader", layout.start.position, YawOf(layout.start));
    spawn.AddComponent<CarLoader>().vType = VehicleType::Car;
  };
  loader.Levels = AddLevelRoots(levels, parts.aids, roots);

  // After the loader: a stored level the scene lacks has been put right by
  // the time the clock reads it.
  auto& clock = scene.CreateObject("TimerCounterRCC").AddComponent<TimerCounterRCC>();
  clock.TimeText = screens.clock;
  clock.LevelTime = pack.LevelTime;
  clock.Failed = screens.parking.failedTime;
  clock.Controls = parts.controls;
  menu.clock = clock;
  auto& elapsed = scene.CreateObject("Timer").AddComponent<Timer>();
  elapsed.timerLabel = screens.elapsed;
  menu.elapsed = elapsed;

  // Exit leads back to the level board.
  menu.LoadingText =
      BuildPausePanel(scene, parts, std::string(scene_names::kLevelBoard)).LoadingText;
  LevelEffects& effects = *parts.aids.effects;
  effects.hits = LevelEffects::Hits::Manager;  // the obstacles sound the hits
  effects.winWindows = {screens.parking.finish};
  effects.lossWindows = {screens.parking.failedHits, screens.parking.failedTime};
  AddReplayParts(scene, content, LevelListId::Pack2);
}

}  // namespace ts
