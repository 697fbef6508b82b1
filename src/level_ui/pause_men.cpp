/*
 * Drives the pause menu by switching game time between 0 and 1 and swapping the menu with the
 * controls. Pause stops time; Resume, Retry and Exit each set the scale back to 1, the last two
 * before they load a scene. Menu objects and labels that are not set are skipped.
 */
#include "level_ui/pause_men.h"

#include <string>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

// A scene without a sound player pauses and resumes silently.
void Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ButtonClickSound();
}

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Handle<Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void PauseMen::OnStart() { FindPlayer(); }

void PauseMen::OnFrame() {
  // The tag search is repeated each frame only while the handle is empty.
  if (!PlayerCar) FindPlayer();
}

void PauseMen::FindPlayer() { PlayerCar = FindWithTag("Player"); }

void PauseMen::Pause() {
  Time().SetScale(0);
  Click();
  Show(PauseMenu, true);
  Show(controls, false);
  Write(AllScore, "Total Score is :   " + std::to_string(Prefs().GetInt(pref_keys::kCash)));
}

void PauseMen::Resume() {
  Click();
  Show(PauseMenu, false);
  Show(controls, true);
  Time().SetScale(1);
}

void PauseMen::Retry() {
  Click();
  Write(LoadingText, "Please Wait...");
  Show(PauseMenu, false);
  Time().SetScale(1);
  LoadScene(GetScene().Name());
}

void PauseMen::Exit() {
  Click();
  Time().SetScale(1);
  Write(LoadingText, "Please Wait...");
  LoadScene(garageName);
}

void PauseMen::SetFalse(SceneObject* target) {
  // A null target changes nothing, but the click still sounds; the same holds for SetTrue.
  if (target) target->SetActive(false);
  Click();
}

void PauseMen::SetTrue(SceneObject* target) {
  Click();
  if (target) target->SetActive(true);
}

}  // namespace ts
