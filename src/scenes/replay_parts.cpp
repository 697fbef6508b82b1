/*
 * Equips a level scene for recording a run and for watching one. AddReplayParts makes the
 * recorder, hands it to the ghost car and to a ReplayButton on each result window, and gives that
 * ReplayButton a function that calls BuildReplayWatch. BuildReplayWatch then turns a level scene
 * into a viewing screen: it puts away the driving controls and replay offers, and lays its own
 * canvas, whose buttons all call one ReplayWatch, over the level.
 */
#include "scenes/replay_parts.h"

#include <vector>

#include "level_ui/level_effects.h"
#include "platform/input/key_binding.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "replay/ghost_car.h"
#include "replay/level_print.h"
#include "replay/replay_button.h"
#include "replay/replay_player.h"
#include "replay/replay_watch.h"
#include "replay/run_recorder.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"
#include "vehicle/camera_manager.h"

namespace ts {

namespace {

// The result windows the level's effects watch: the panel of a dialog, the
// window itself otherwise.
std::vector<SceneObject*> ResultWindows(Scene& scene) {
  std::vector<SceneObject*> windows;
  const LevelEffects* effects = scene.FindComponent<LevelEffects>();
  // Without a LevelEffects the list is empty, so the scene gets a recorder and a ghost but no
  // replay offers.
  if (!effects) return windows;
  for (const auto* list : {&effects->winWindows, &effects->lossWindows})
    for (const Handle<SceneObject>& w : *list) {
      if (!w) continue;
      SceneObject* panel = w->FindChild("Panel");
      windows.push_back(panel ? panel : w.Get());
    }
  return windows;
}

// Buttons are 170 wide and their callers place them 180 apart, from -235 to 305, leaving gaps of
// 10. The bar's time label covers -490 to -340 from the centre, 20 short of the first button's
// left edge at -320. An empty `keys` means no key binding, and `label`, when given, receives the
// button's text for later changes.
Button& WatchButton(SceneObject& bar, const char* name, float x, const std::string& text,
                    std::vector<Key> keys, Label** label = nullptr) {
  Button& b = AddMenuButton(bar, name, {0.5f, 0.5f}, {x, 0}, {170, 70}, text);
  if (!keys.empty()) b.Object().AddComponent<KeyBinding>(std::move(keys));
  if (label) *label = b.Object().FindChild("Text")->GetComponent<Label>();
  return b;
}

}  // namespace

RunRecorder& AddReplayParts(Scene& scene, const GameContent& content, LevelListId list) {
  auto& recorder = scene.CreateObject("RunRecorder").AddComponent<RunRecorder>();
  recorder.list = list;
  for (const LevelList& l : LevelLists(content.Catalog())) {
    // Only the list with the scene's id fills in the name and prints; if none matches, the
    // recorder keeps just the id.
    if (l.id != list) continue;
    recorder.listName = std::string(l.name);
    for (const VehicleTemplate& v : *l.vehicles) recorder.vehiclePrints.push_back(VehiclePrint(v));
    // The content outlives every scene built from it.
    const GameContent* from = &content;
    // The list entry is captured by copy, because the function is kept by the recorder and called
    // after this loop's `l` is gone.
    recorder.levelPrint = [from, l](int root) { return LevelPrint(*from, l, root); };
  }
  auto& ghost = scene.CreateObject("GhostCar").AddComponent<GhostCar>();
  ghost.recorder = recorder;
  // The gap label needs the level's canvas; without one, ghost.gap is left unset.
  if (SceneObject* canvas = scene.FindPath("/Canvas")) {
    Label& gap = AddLabel(*canvas, "GhostGap", {0.5f, 0.5f}, {0, 215}, "");
    gap.fontSize = 46;
    gap.Object().SetActive(false);
    ghost.gap = gap;
  }
  for (SceneObject* window : ResultWindows(scene)) {
    auto& offer = window->AddComponent<ReplayButton>();
    offer.recorder = recorder;
    // Captures nothing from here: it works on the scene and player passed in at the call, so it
    // does not tie the watch to the scene being built now.
    offer.dress = [](Scene& s, ReplayPlayer& player) -> ReplayWatch& {
      return BuildReplayWatch(s, player);
    };
    // In the window's row of buttons where it has one; else in its top corner.
    Button& button = window->FindChild("Buttons")
                         ? AddWindowButton(*window, "Replay", "Replay")
                         : AddMenuButton(*window, "Replay", {0, 1}, {85, -42}, {140, 52}, "Replay",
                                         kQuietColour);
    button.onClick.Bind(offer, &ReplayButton::Watch);
    // Starts hidden. The ReplayButton holds the object through offer.button, which is also how
    // BuildReplayWatch puts it away.
    button.Object().SetActive(false);
    offer.button = button.Object();
  }
  return recorder;
}

ReplayWatch& BuildReplayWatch(Scene& scene, ReplayPlayer& player) {
  // The run drives itself: its driving controls give way.
  if (SceneObject* controls = scene.FindPath("/Canvas/Controls")) controls->SetActive(false);
  std::vector<ReplayButton*> offers;
  for (auto& root : scene.Roots()) root->GetComponentsInChildren<ReplayButton>(offers, true);
  for (ReplayButton* offer : offers) {
    // Both steps are needed: disabling the component alone would leave a button that is already on
    // show, and hiding the button alone would leave its component running.
    offer->SetEnabled(false);
    if (offer->button) offer->button->SetActive(false);
  }
  SceneObject& canvas = AddScreenCanvas(scene, "ReplayCanvas", 10);
  // What the level shows beneath (its result windows at the end) is only looked at.
  AddScreenCover(canvas, "Cover", {0, 0, 0, 0});
  auto& watch = canvas.AddComponent<ReplayWatch>();
  watch.player = player;
  watch.cameras = scene.FindComponent<CameraManager>();

  SceneObject& top = AddPanel(canvas, "Title", {0.5f, 0}, {0, 150}, {900, 56}, {0, 0, 0, 0.55f});
  watch.title = AddLabel(top, "Text", {0.5f, 0.5f}, {0, 0}, "");
  watch.title->fontSize = 26;
  watch.title->Object().GetComponent<UiRect>()->Stretch();
  SceneObject& bar = AddPanel(canvas, "Bar", {0.5f, 0}, {0, 60}, {1000, 96}, {0, 0, 0, 0.55f});
  watch.progress = AddLabel(bar, "Time", {0, 0.5f}, {85, 0}, "");
  watch.progress->fontSize = 26;
  watch.progress->Object().GetComponent<UiRect>()->Place({0, 0.5f}, {85, 0}, {150, 60});
  // One pointer serves two buttons, so each must be stored before the next WatchButton call
  // overwrites it. Moving the pauseText line below the Speed button would make it point at the
  // "1x" text.
  Label* label = nullptr;
  WatchButton(bar, "Camera", -235, "Camera", {Key::C})
      .onClick.Bind(watch, &ReplayWatch::NextCamera);
  // Not named "Pause": the window presses that when the game loses focus,
  // and this one would go again as well as stop.
  WatchButton(bar, "PlayPause", -55, "Pause", {Key::Space, Key::P}, &label)
      .onClick.Bind(watch, &ReplayWatch::TogglePause);
  watch.pauseText = label;
  WatchButton(bar, "Speed", 125, "1x", {Key::F}, &label)
      .onClick.Bind(watch, &ReplayWatch::NextSpeed);
  watch.speedText = label;
  WatchButton(bar, "Save", 305, "Save file", {}).onClick.Bind(watch, &ReplayWatch::SaveFile);
  Button& back = AddMenuButton(canvas, "Back", {1, 1}, {-90, -50}, {150, 64}, "Back", kQuietColour);
  back.Object().AddComponent<KeyBinding>(std::vector<Key>{Key::Escape});
  back.onClick.Bind(watch, &ReplayWatch::Back);
  watch.saved = AddLabel(canvas, "Saved", {0.5f, 0}, {0, 200}, "");
  watch.saved->fontSize = 22;
  watch.saved->Object().GetComponent<UiRect>()->Place({0.5f, 0}, {0, 200}, {1100, 40});
  return watch;
}

}  // namespace ts
