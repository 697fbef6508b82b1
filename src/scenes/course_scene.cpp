#include "scenes/course_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "level_ui/level_effects.h"
#include "level_ui/level_hud.h"
#include "level_ui/star_effect.h"
#include "level_ui/ui_manager.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/input/key_binding.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/image.h"
#include "platform/vehicle/camera_sight.h"
#include "scenes/course_layout_builder.h"
#include "scenes/driving_controls.h"
#include "scenes/layout_builder.h"
#include "scenes/level_roots.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/replay_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefab.h"
#include "state/pref_keys.h"
#include "vehicle/camera_manager.h"
#include "vehicle/car_loader.h"
#include "vehicle/level_loader.h"

namespace ts {

namespace {

constexpr Color kVideo{0.3f, 0.75f, 0.35f, 1};
// The result panels' width: whole on a phone held upright.
constexpr float kPanelWidth = 640;

Label& Title(SceneObject& panel, const std::string& text, float y, float size = 50) {
  Label& l = AddLabel(panel, "Title", {0.5f, 1}, {0, y}, text);
  l.fontSize = size;
  // AddLabel was given no size, so the same anchor and centre are repeated here with a 640 by 70
  // box. `size` sets the font only; the box does not grow with it.
  l.Object().GetComponent<UiRect>()->Place({0.5f, 1}, {0, y}, {640, 70});
  return l;
}

// The quiet way back to the menu, in a result panel's top right corner.
void AddCornerMenu(SceneObject& panel, UIManager& ui) {
  AddMenuButton(panel, "Menu", {1, 1}, {-70, -42}, {110, 52}, "Menu", kQuietColour)
      .onClick.Bind(ui, &UIManager::MainMenu);
}

// A star of `size` in `colour`, placed around an anchor.
SceneObject& Star(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, float size,
                  Color colour) {
  SceneObject& s = AddWidget(parent, name, anchor, centre, {size, size});
  s.AddComponent<Image>().sprite = MakeSprite(name, "star", colour);
  return s;
}

// A finish camera: in front of the vehicle, looking back at it as it stops
// on the line. It follows the vehicle, whichever spot the layout puts it in.
SceneObject& FinishCamera(Scene& scene, const char* name, float distance, float height,
                          float fieldOfView) {
  SceneObject& o = scene.CreateObject(name);
  auto& camera = o.AddComponent<Camera>();
  camera.depth = 5;  // over the driving views once shown
  camera.fieldOfView = fieldOfView;
  auto& rig = o.AddComponent<FollowCamera>();
  rig.distance = distance;
  rig.height = height;
  rig.smoothing = 2;
  rig.restYaw = 150;  // round to the front, a little to the side
  o.AddComponent<CameraSight>();
  o.SetActive(false);
  return o;
}

// "Level 4", or the random level's own name.
// Levels count from 1 on screen. The stored index may be anything, so the
// count is worked out wider than an int: the largest one shows as it is, + 1.
std::string LevelName(int level) {
  if (level == UIManager::kRandomLevel) return "Random level";
  return "Level " + std::to_string(static_cast<int64_t>(level) + 1);
}

}  // namespace

UIManager& BuildCourseMenus(Scene& scene, const LevelSceneParts& parts,
                            const Catalogue& catalogue) {
  SceneObject& canvas = *parts.canvas;
  auto& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
  ui.carControlls = *parts.controls;
  ui.interstitialAdvertiser = catalogue.adverts.interstitialAdvertiser;
  ui.rewardedAdvertiser = catalogue.adverts.rewardedAdvertiser;
  ui.storePage = catalogue.links.storePage;

  // The banner asks for the top-left corner: the slide button of the
  // steering choices moves down out of its way, its bar with it.
  PlaceSteerBar(*parts.controls, -150);

  SceneObject& health =
      AddPanel(canvas, "Health", {0.5f, 1}, {0, -48}, {230, 76}, {0, 0, 0, 0.45f});
  for (int i = 0; i < UIManager::kHealth; ++i) {
    const std::string name = "Star" + std::to_string(i);
    ui.helthstar.push_back(
        Star(health, name.c_str(), {0.5f, 0.5f}, {(i - 1) * 68.0f, 0}, 60, kGoldColour));
  }
  ui.CollisionText = AddLabel(canvas, "CollisionText", {0.5f, 1}, {0, -110}, "");
  ui.score = AddCoinLabel(canvas, "Coins", {1, 1}, {-345, -60});

  // Pause.
  Dialog pause = AddDialog(canvas, "Pause", {600, 360});
  Title(*pause.panel, "Paused", -70);
  Button& resume = AddWindowButton(*pause.panel, "Resume", "Resume");
  resume.Object().AddComponent<KeyBinding>(std::vector<Key>{Key::Escape});
  resume.onClick.Bind(ui, &UIManager::ResumeButton);
  AddWindowButton(*pause.panel, "Retry", "Retry").onClick.Bind(ui, &UIManager::Retry);
  AddWindowButton(*pause.panel, "Menu", "Menu", kQuietColour)
      .onClick.Bind(ui, &UIManager::MainMenu);
  ui.pausePannel = pause.dialog;
  parts.controls->FindChild("Pause")->GetComponent<Button>()->onClick.Bind(ui,
                                                                           &UIManager::PauseButton);

  // Level complete: the stars, the reward, claim or a video for more, then next.
  // Narrow enough for a phone held upright (about 650 reference pixels across);
  // the title under the top corners' buttons, so a button there never meets it.
  Dialog complete = AddDialog(canvas, "LevelComplete", {kPanelWidth, 540});
  SceneObject& done = *complete.panel;
  Title(done, "Level Complete!", -108, 48);
  auto& stars = done.AddComponent<StarEffect>();
  for (int i = 0; i < UIManager::kHealth; ++i) {
    const std::string slot = "Slot" + std::to_string(i);
    SceneObject& back = Star(done, slot.c_str(), {0.5f, 1}, {(i - 1) * 120.0f, -210}, 100,
                             {0.25f, 0.27f, 0.33f, 1});
    stars.stars.push_back(Star(back, "Star", {0.5f, 0.5f}, {0, 0}, 100, kGoldColour));
  }
  SceneObject& reward = AddWidget(done, "Reward", {0.5f, 0}, {0, 200}, {600, 60});
  reward.AddComponent<Image>().sprite = MakeSprite("reward", "rounded", {0, 0, 0, 0.35f});
  SceneObject& coin = AddWidget(reward, "Coin", {0, 0.5f}, {40, 0}, {40, 40});
  coin.AddComponent<Image>().sprite = MakeSprite("coin", "circle", kGoldColour);
  Label& line = AddLabel(reward, "Line", {0.5f, 0.5f}, {20, 0}, "300 coins, or 900 with a video");
  line.fontSize = 28;
  line.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {20, 0}, {520, 56});
  ui.coinsImg = reward;
  ui.rewardLine = line;
  Label& claimed = AddLabel(done, "Claimed", {0.5f, 0}, {0, 140}, "+300 coins");
  claimed.color = kGoldColour;
  claimed.fontSize = 36;
  claimed.Object().SetActive(false);
  ui.coinsimg = claimed.Object();
  Button& claim = AddMenuButton(done, "Claim", {0.5f, 0}, {-150, 70}, {250, 80}, "Claim 300");
  claim.onClick.Bind(ui, &UIManager::NextButton);
  ui.clambtn = claim.Object();
  Button& video =
      AddMenuButton(done, "WatchVideo", {0.5f, 0}, {150, 70}, {290, 80}, "Video: 900", kVideo);
  video.onClick.Bind(ui, &UIManager::WatchVideoCompleteLevel);
  ui.rewardbtn = video.Object();
  Button& next = AddMenuButton(done, "Next", {0.5f, 0}, {0, 70}, {290, 80}, "Next level");
  next.onClick.Bind(ui, &UIManager::NextL3evel);
  next.Object().SetActive(false);
  ui.nextbt = next.Object();
  AddCornerMenu(done, ui);
  ui.levelcopannel = complete.dialog;

  // Level failed: again, skip it with a video, or leave. Leaving waits in the
  // top corner as on the complete panel, so the row's buttons (the Replay
  // too) keep text large enough to read on a phone held upright.
  Dialog failed = AddDialog(canvas, "LevelFailed", {kPanelWidth, 420});
  Title(*failed.panel, "Level Failed", -108, 54);
  Label& why = AddLabel(*failed.panel, "Line", {0.5f, 1}, {0, -180}, "Out of health: three hits");
  why.fontSize = 30;
  AddWindowButton(*failed.panel, "Retry", "Retry").onClick.Bind(ui, &UIManager::Retry);
  AddWindowButton(*failed.panel, "SkipVideo", "Skip: video", kVideo)
      .onClick.Bind(ui, &UIManager::WatchVideoOnFail);
  AddCornerMenu(*failed.panel, ui);
  ui.levelfailPannel = failed.dialog;

  // Rate us, over the level-complete panel.
  Dialog rate = AddDialog(canvas, "RateUs", {600, 320});
  Title(*rate.panel, "Enjoying Tight Spot?", -65, 44);
  AddLabel(*rate.panel, "Line", {0.5f, 1}, {0, -135}, "A rating in the store helps a lot")
      .fontSize = 28;
  AddMenuButton(*rate.panel, "Rate", {0.5f, 0}, {-130, 70}, {220, 76}, "Rate us")
      .onClick.Bind(ui, &UIManager::Rateus);
  AddMenuButton(*rate.panel, "NotNow", {0.5f, 0}, {130, 70}, {220, 76}, "Not now", kQuietColour)
      .onClick.Bind(ui, &UIManager::NotNow);
  ui.rateus = rate.dialog;

  ui.landCam = FinishCamera(scene, "LandCam", 7, 2.4f, 55);
  ui.potCam = FinishCamera(scene, "PotCam", 10, 3.5f, 70);
  return ui;
}

CourseScene BuildCourseScene(Scene& scene, const GameContent& content, const CourseSetup& setup) {
  const Catalogue& catalogue = content.Catalog();
  const std::vector<std::string>& ids = *setup.levels;
  float groundSize = 80;
  for (const std::string& id : ids)
    if (const LevelLayout* l = content.Layout(id)) groundSize = std::max(groundSize, l->groundSize);
  CourseScene course;
  course.parts = BuildLevelSceneParts(scene, false, groundSize);
  const int level = scene.GetServices().prefs.GetInt(pref_keys::kCarLevelId);
  Label& name = AddLabel(*course.parts.canvas, "LevelName", {0.5f, 1}, {0, -112}, LevelName(level));
  name.fontSize = 30;
  SetFirstLevel(course.parts.aids, level);
  if (level == UIManager::kRandomLevel) course.parts.aids.hud->nameOverride = LevelName(level);
  // The hint goes under the level's name.
  course.parts.aids.hud->hint->GetComponent<UiRect>()->Place({0.5f, 1}, {0, -175}, {960, 56});

  SceneObject& loaderObject = scene.CreateObject("LevelLoader");
  auto& loader = loaderObject.AddComponent<LevelLoader>();
  course.loader = &loader;
  loader.vehicleType = VehicleType::Car;
  const CourseVehicleOptions kit{HitConeMaterial(), HitObstacleMaterial(),
                                 catalogue.adverts.interstitialAdvertiser};
  for (size_t i = 0; i < setup.vehicles->size(); ++i)
    loader.Cars.push_back(MakeCourseVehicle(
        MakeVehiclePrefab((*setup.vehicles)[i],
                          {setup.look, static_cast<int>(i), VehicleMarkers::Ends}),
        kit));

  SceneObject& levels = AddPart(loaderObject, "Levels");
  const int layouts = static_cast<int>(ids.size());
  LevelRootsSetup roots;
  roots.slots = layouts > 0 ? setup.slots : 0;
  roots.layout = [&](int slot) { return content.Layout(ids[static_cast<size_t>(slot % layouts)]); };
  roots.shownName = LevelName;
  roots.hint = [](int slot, const LevelLayout&) { return CourseHint(slot); };
  roots.build = [cameras = Handle<CameraManager>(course.parts.cameras)](
                    SceneObject& built, const LevelLayout& layout, int) {
    BuildCourseLevel(built, layout);
    if (SceneObject* line = built.FindChild("FinishLine"); line && cameras)
      cameras->framed.push_back(*line);
    SceneObject& spawn = AddPart(built, "CarLoader", layout.start.position, YawOf(layout.start));
    spawn.AddComponent<CarLoader>().vType = VehicleType::Car;
  };
  loader.Levels = AddLevelRoots(levels, course.parts.aids, roots);
  course.ui = &BuildCourseMenus(scene, course.parts, catalogue);
  // The finish line sounds the confetti itself; a hit only vibrates.
  LevelEffects& effects = *course.parts.aids.effects;
  effects.hits = LevelEffects::Hits::Course;
  effects.hitClip = ClipLibrary::Shared().Get("knock");
  effects.winClip = nullptr;
  effects.winWindows = {course.ui->levelcopannel};
  effects.lossWindows = {course.ui->levelfailPannel};
  return course;
}

void BuildCourseScene(Scene& scene, const GameContent& content) {
  const Catalogue& catalogue = content.Catalog();
  BuildCourseScene(scene, content,
                   {&catalogue.course.levels, catalogue.course.slots, &catalogue.car.vehicles,
                    VehicleType::Car});
  AddReplayParts(scene, content, LevelListId::Course);
}

}  // namespace ts
