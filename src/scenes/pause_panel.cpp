/*
 * Builds a level's pause window and the PauseMen that runs it. The window and labels come first,
 * then the PauseMen is given them with the controls and the exit scene's name, and last the
 * buttons are bound to it.
 */
#include "scenes/pause_panel.h"

#include <vector>

#include "level_ui/pause_men.h"
#include "platform/core/scene.h"
#include "platform/input/key_binding.h"
#include "platform/ui/ui_rect.h"
#include "scenes/level_scene_parts.h"
#include "scenes/settings_panel.h"

namespace ts {

PauseMen& BuildPausePanel(Scene& scene, const LevelSceneParts& parts, std::string exitScene) {
  SceneObject& canvas = *parts.canvas;
  SceneObject& panel = AddWindow(canvas, "PauseMenu", "Paused");
  Label& allScore = AddLabel(panel, "AllScore", {0.5f, 0.5f}, {0, 30}, "");
  allScore.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 30}, {560, 60});
  // This label hangs on the canvas, not the panel, so hiding the panel does not hide it.
  Label& loading = AddLabel(canvas, "LoadingText", {0.5f, 0}, {0, 130}, "");

  auto& menu = scene.CreateObject("PauseMen").AddComponent<PauseMen>();
  menu.PauseMenu = panel;
  menu.controls = parts.controls;
  menu.LoadingText = loading;
  menu.AllScore = allScore;
  menu.garageName = std::move(exitScene);

  // Nothing is checked here: the controls must already have a child "Pause" with a Button.
  parts.controls->FindChild("Pause")->GetComponent<Button>()->onClick.Bind(menu, &PauseMen::Pause);
  Button& resume = AddWindowButton(panel, "Resume", "Resume");
  resume.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  resume.onClick.Bind(menu, &PauseMen::Resume);
  AddWindowButton(panel, "Retry", "Retry").onClick.Bind(menu, &PauseMen::Retry);
  AddWindowButton(panel, "Exit", "Exit").onClick.Bind(menu, &PauseMen::Exit);
  AddLevelSettings(panel, parts);
  return menu;
}

}  // namespace ts
