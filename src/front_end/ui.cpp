/*
 * Buttons write the player's choices to the preference store, and starting a level copies them
 * into the static fields of LevelLoader or LevelManager just before the scene change. The stored
 * pack mode picks the route: 1 loads "GamePlay", 2 loads "Day_Car", and any other value loads
 * nothing. Pause and LevelFailed set the time scale to 0, so Resume and the buttons that leave the
 * level set it back to 1.
 */
#include "front_end/ui.h"

#include <string>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "state/level_number.h"
#include "state/pref_keys.h"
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

// With the default levelCount of 15, stored levels 0 to 13 have a next one; 14, anything above it
// and a negative value do not.
bool UI::HasNextLevel() const {
  const int level = Prefs().GetInt(pref_keys::kPack1Level);
  return level >= 0 && level < levelCount - 1;
}

void UI::setMode(int mode) {
  Prefs().SetInt(pref_keys::kPackMode, mode);
  Show(nextButton, true);
}

void UI::setJeep(int jeep) { Prefs().SetInt(pref_keys::kChosenJeep, jeep); }

// The stored mode picks the key, so setMode has to come first; under a mode other than 1 or 2 the
// level is not stored.
void UI::setLevel(int level) {
  PrefStore& prefs = Prefs();
  const int mode = prefs.GetInt(pref_keys::kPackMode);
  if (mode == 1) {
    prefs.SetInt(pref_keys::kPack1Level, level);
  } else if (mode == 2) {
    prefs.SetInt(pref_keys::kPack2Level, level);
  }
}

void UI::LoadLevel() {
  PrefStore& prefs = Prefs();
  const int mode = prefs.GetInt(pref_keys::kPackMode);
  if (mode == 2) {
    Show(LoadingScreen, true);
    LevelLoader::levelno = prefs.GetInt(pref_keys::kPack2Level);
    LoadScene("Day_Car");
  } else if (mode == 1) {
    Show(LoadingScreen, true);
    LevelManager::lvl = prefs.GetInt(pref_keys::kPack1Level);
    LevelManager::Vehicleno = prefs.GetInt(pref_keys::kChosenJeep);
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
    Log::Write("Next: level " + std::to_string(Prefs().GetInt(pref_keys::kPack1Level)) +
               " is the last one");
    return;
  }
  Time().SetScale(1);
  const int next = NextLevel(Prefs().GetInt(pref_keys::kPack1Level), "1Level");
  // The store and the static field get the same number, because HasNextLevel judges by the stored
  // one.
  Prefs().SetInt(pref_keys::kPack1Level, next);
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
