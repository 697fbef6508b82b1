#include "level_ui/day_car_menu.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "state/level_number.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

void Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ButtonClickSound();
}

}  // namespace

bool DayCarMenu::HasNextLevel() const {
  const int level = Prefs().GetInt(pref_keys::kPack2Level);
  return level >= 0 && level < levelCount - 1;
}

void DayCarMenu::OnFrame() {
  if (open_) return;
  for (const Handle<SceneObject>& w : windows) {
    if (!w || !w->ActiveInHierarchy()) continue;
    open_ = true;
    if (clock) clock->SetEnabled(false);
    if (elapsed) elapsed->SetEnabled(false);
    // The level is over: nothing moves behind its window (the won place's
    // corner zones would set the pack pointer again on every physics step).
    Time().SetScale(0);
    if (nextButton) nextButton->SetActive(HasNextLevel());
    return;
  }
}

void DayCarMenu::Leave(const char* scene) {
  Click();
  if (LoadingText) LoadingText->text = "Please Wait...";
  // The time-out silenced the game and stopped time; whatever comes next
  // plays with both running again.
  Audio().SetListenerPaused(false);
  Time().SetScale(1);
  if (scene)
    LoadScene(scene);
  else
    LoadScene(GetScene().Name());
}

void DayCarMenu::Retry() { Leave(nullptr); }

void DayCarMenu::Next() {
  if (!HasNextLevel()) return;
  // Only the key: the scene's loader takes the level from it. Until the load
  // at the end of this frame the won level's corner zones still set the pack
  // pointer from levelno, which must go on naming the level won.
  Prefs().SetInt(pref_keys::kPack2Level,
                 NextLevel(Prefs().GetInt(pref_keys::kPack2Level), "2Level"));
  Leave(nullptr);
}

void DayCarMenu::Levels() { Leave("LevelBoard"); }

void DayCarMenu::MainMenu() { Leave("Menu"); }

}  // namespace ts
