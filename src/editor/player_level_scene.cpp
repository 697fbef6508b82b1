#include "editor/player_level_scene.h"

#include <algorithm>
#include <string>

#include "editor/editor_session.h"
#include "editor/player_level.h"
#include "editor/player_level_run.h"
#include "level/level_complete_window.h"
#include "level_ui/level_hud.h"
#include "level_ui/pause_men.h"
#include "level_ui/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scenes/course_scene.h"
#include "scenes/family_level_scene.h"
#include "scenes/level_scene_parts.h"
#include "scenes/scene_names.h"
#include "scenes/truck_course_scene.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

void Hide(const Handle<SceneObject>& o) {
  if (o) o->SetActive(false);
}

// A course played for itself pays nothing: no reward line, no claim, no
// video, no skipping a lost level, no rating; the next level is this one
// again, and the way out leads back.
void PlayForItself(UIManager& ui, std::string_view back) {
  ui.menuScene = std::string(back);
  for (Handle<SceneObject>* h : {&ui.coinsImg, &ui.clambtn, &ui.rewardbtn, &ui.rateus}) {
    Hide(*h);
    h->Reset();
  }
  if (SceneObject* skip =
          ui.levelfailPannel ? ui.levelfailPannel->FindChild("Panel/Buttons/SkipVideo") : nullptr)
    skip->SetActive(false);
  if (SceneObject* next = ui.nextbt.Get()) {
    next->SetActive(true);
    if (SceneObject* text = next->FindChild("Text")) text->GetComponent<Label>()->text = "Again";
  }
  Hide(ui.score ? Handle<SceneObject>(ui.score->Object().Parent()) : Handle<SceneObject>());
}

}  // namespace

void BuildPlayerLevelScene(Scene& scene, std::shared_ptr<EditorSession> session,
                           std::string_view back, bool keepBest) {
  EditorSession& s = *session;
  // Opened by itself (a test, the command line): the level on the table.
  LevelLayout level = s.playing.title.empty() && s.playing.obstacles.empty() && !s.playing.finish
                          ? s.Draft().Layout()
                          : s.playing;
  if (!level.family) level.family = VehicleType::Car;
  const VehicleType family = *level.family;
  std::shared_ptr<GameContent> content = PlayerLevel::Content(s.Game(), level);
  const std::vector<VehicleTemplate>& vehicles = PlayerLevel::Vehicles(content->Catalog(), level);
  const int vehicle =
      std::clamp(s.playingVehicle, 0, std::max(0, static_cast<int>(vehicles.size()) - 1));

  PrefStore& prefs = scene.GetServices().prefs;
  auto& run = scene.CreateObject("PlayerLevelRun").AddComponent<PlayerLevelRun>();
  run.sandbox = std::make_unique<PrefSandbox>(prefs, PlayerLevelRun::KeptWhilePlaying);
  run.content = content;
  run.course = !level.hasPlace;
  if (keepBest) run.bestKey = MyLevelBestKey(PlayerLevel::Fingerprint(level));

  // What the level scene reads to choose its level and vehicle, held in the
  // sandbox with everything it writes.
  const LevelListId list = PlayerLevel::List(level);
  if (list == LevelListId::Course || list == LevelListId::TruckCourse) {
    prefs.SetInt(pref_keys::kCarLevelId, 0);
    prefs.SetInt(ChosenVehicleKey(VehicleType::Car), vehicle);
    prefs.SetInt(pref_keys::kScreenLayout, 0);  // the truck course held landscape
  } else {
    prefs.SetInt(LevelIdKey(family), 0);
    prefs.SetInt(ChosenVehicleKey(family), vehicle);
    // Its best remaining time starts from nothing, not from the game's level 1.
    prefs.SetFloat(BestMinutesKey(family, 0), 0);
    prefs.SetFloat(BestSecondsKey(family, 0), 0);
  }

  SceneObject* winWindow = nullptr;
  switch (list) {
    case LevelListId::Course: {
      const Catalogue& c = content->Catalog();
      CourseScene course = BuildCourseScene(
          scene, *content, {&c.course.levels, c.course.slots, &c.car.vehicles, VehicleType::Car});
      PlayForItself(*course.ui, back);
      winWindow = course.ui->levelcopannel ? course.ui->levelcopannel->FindChild("Panel") : nullptr;
      if (SceneObject* name = course.parts.canvas->FindChild("LevelName"))
        name->GetComponent<Label>()->text = "Your level";
      break;
    }
    case LevelListId::TruckCourse:
      BuildTruckCourseScene(scene, *content);
      if (UIManager* ui = scene.FindComponent<UIManager>()) {
        PlayForItself(*ui, back);
        winWindow = ui->levelcopannel ? ui->levelcopannel->FindChild("Panel") : nullptr;
      }
      if (SceneObject* name = scene.FindPath("/Canvas/LevelName"))
        name->GetComponent<Label>()->text = "Your level";
      break;
    default:
      BuildFamilyLevelScene(scene, *content, family, false);
      if (PauseMen* pause = scene.FindComponent<PauseMen>()) pause->garageName = std::string(back);
      winWindow = scene.FindPath("/Canvas/FinishMenu");
      // One level of its own: no next level opens, and the way out says where.
      if (SceneObject* helper = scene.FindPath("/Canvas/Helper"))
        helper->GetComponent<Label>()->text = "";
      for (const char* window :
           {"/Canvas/FinishMenu", "/Canvas/FailedMenu", "/Canvas/FailedMenuTime"})
        if (SceneObject* w = scene.FindPath(window))
          if (SceneObject* text = w->FindChild("Buttons/Levels/Text"))
            text->GetComponent<Label>()->text = back == scene_names::kEditor ? "Editor" : "Levels";
      break;
  }
  if (LevelHud* hud = scene.FindComponent<LevelHud>()) hud->nameOverride = "Your level";
  if (!winWindow) return;
  // The level's own best, not the game's: on the parking window the line that
  // says the best time, on a course's panel where the reward would be.
  if (auto* window = winWindow->GetComponent<LevelCompleteWindow>(); window && window->bestText) {
    run.bestText = window->bestText;
  } else {
    Label& best = AddLabel(*winWindow, "YourTime", {0.5f, 0}, {0, 200}, "");
    best.fontSize = 30;
    best.Object().GetComponent<UiRect>()->Place({0.5f, 0}, {0, 200}, {600, 56});
    run.bestText = best;
  }
}

}  // namespace ts
