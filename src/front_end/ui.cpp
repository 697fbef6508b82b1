/*
 * Turns button presses into stored choices and scene loads. The pack, jeep and level go into the
 * preferences as they are picked; LoadLevel reads them back and copies them into static fields
 * before it loads the level scene. Pausing and failing set the time scale to 0, so resuming,
 * restarting, returning to the menu and going on to a next level set it back to 1.
 */
#include "front_end/ui.h"

#include <string>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "state/level_number.h"
#include "vehicle/level_loader.h"
#include "vehicle/level_manager.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UI::OnStart() {
  instance = this;
  Show(NextLevelButton, HasNextLevel());
}

bool UI::HasNextLevel() const {
  // With levelCount at 15, a stored level 13 still has a successor, 14, while 14 or a negative
  // value has none.
  const int level = Prefs().GetInt("1Level");
  return level >= 0 && level < levelCount - 1;
}

void UI::setMode(int mode) {
  Prefs().SetInt("Mode", mode);
  Show(nextButton, true);
}

void UI::setJeep(int jeep) { Prefs().SetInt("Jeep", jeep); }

void UI::setLevel(int level) {
  PrefStore& prefs = Prefs();
  // The pack must be stored before the level, because it picks the key; with a mode other than 1
  // or 2 nothing is saved.
  const int mode = prefs.GetInt("Mode");
  if (mode == 1) {
    prefs.SetInt("1Level", level);
  } else if (mode == 2) {
    prefs.SetInt("2Level", level);
  }
}

void UI::LoadLevel() {
  PrefStore& prefs = Prefs();
  const int mode = prefs.GetInt("Mode");
  if (mode == 2) {
    Show(LoadingScreen, true);
    LevelLoader::levelno = prefs.GetInt("2Level");
    LoadScene("Day_Car");
  } else if (mode == 1) {
    Show(LoadingScreen, true);
    LevelManager::lvl = prefs.GetInt("1Level");
    LevelManager::Vehicleno = prefs.GetInt("Jeep");
    LoadScene("GamePlay");
  }
}

void UI::MainMenu() {
  LoadScene("Menu");
  Time().SetScale(1);
}

void UI::Restart() {
  Time().SetScale(1);
  LoadScene("GamePlay");
}

void UI::Pause() {
  Time().SetScale(0);
  Show(PauseMenu, true);
  Show(Controls, false);
}

void UI::Resume() {
  Show(PauseMenu, false);
  Show(Controls, true);
  Time().SetScale(1);
}

void UI::Next() {
  // The last level has no Next button; a press that still gets here (a key,
  // a stored level out of range) stays on the level instead of loading one
  // that does not exist.
  if (!HasNextLevel()) {
    Log::Write("Next: level " + std::to_string(Prefs().GetInt("1Level")) + " is the last one");
    return;
  }
  Time().SetScale(1);
  const int next = NextLevel(Prefs().GetInt("1Level"), "1Level");
  // The key and the static field get the same number, so a later Next counts on from the level
  // loaded here.
  Prefs().SetInt("1Level", next);
  LevelManager::lvl = next;
  LoadScene("GamePlay");
}

void UI::LevelFailed() {
  Time().SetScale(0);
  Show(Failed, true);
  Show(Controls, false);
}

void UI::SetTrue(SceneObject* target) {
  if (target) target->SetActive(true);
}

void UI::SetFalse(SceneObject* target) {
  if (target) target->SetActive(false);
}

}  // namespace ts
