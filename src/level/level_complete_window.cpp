/*
 * Fills the finish window from the level's manager and the stored progress each time it is
 * enabled. The text is built once, on opening, so the win must already be recorded by then. Both
 * the button's visibility and its action ask NextOpenLevel, which reads the stored level and open
 * count afresh, so they follow the same rule.
 */
#include "level/level_complete_window.h"

#include <algorithm>
#include <string>

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

void LevelCompleteWindow::OnEnable() {
  if (manager) SetShown(manager->Helper, true);
  SetShown(nextButton, NextOpenLevel() >= 0);
  ParkingManager* played = Shown();
  const bool finished = played && played->Finished();
  // How long it took; on a clock, the time left and the best kept.
  std::string took, best, opened;
  // Without a finished level the three strings stay empty, which clears text left from an earlier
  // opening.
  if (finished) {
    // Whole seconds, rounded down: 125.7 gives "2:05".
    const int whole = std::max(0, static_cast<int>(played->TimeTaken()));
    took = "Parked in " + std::to_string(whole / 60) + ":" + ClockDigits(whole % 60);
    if (played->timeLimit) {
      took += "    Time left " + ClockDigits(played->minutes) + ":" + ClockDigits(played->seconds);
      // Both results of ReadBestTime begin with this prefix, so cutting it off leaves just the
      // digits.
      const std::string stored = played->ReadBestTime().substr(std::string("Best Time : ").size());
      best = played->NewBest() ? "New best: " + stored + " left" : "Best: " + stored + " left";
    }
    const int next = NextOpenLevel();
    if (played->OpenedNext() && next >= 0)
      opened = "Level " + std::to_string(next + 1) + " is open";
  }
  if (timeText) timeText->text = took;
  if (bestText) bestText->text = best;
  if (openedText) openedText->text = opened;
}

void LevelCompleteWindow::OnDisable() {
  if (manager) SetShown(manager->Helper, false);
}

ParkingManager* LevelCompleteWindow::Shown() const {
  // Every level of the scene has its own manager; the shown one is active.
  SceneObject* active = FindWithTag("Manager");
  ParkingManager* m = active ? active->GetComponent<ParkingManager>() : nullptr;
  return m ? m : manager.Get();
}

int LevelCompleteWindow::NextOpenLevel() const {
  ParkingManager* played = Shown();
  if (!played || !IsFamily(played->vType)) return -1;
  const PrefStore& prefs = Prefs();
  const int level = prefs.GetInt(LevelIdKey(played->vType));
  const int open = prefs.GetInt(LevelNumKey(played->vType));
  // Levels count from 0 and those below the open count are open: after level 2 with 4 open, 3 is
  // returned; with 3 open, -1.
  if (level < 0 || level >= levelCount - 1 || level + 1 >= open) return -1;
  return level + 1;
}

void LevelCompleteWindow::NextLevel() {
  PlayButtonClick();
  const int next = NextOpenLevel();
  if (next < 0) return;
  // Shown() is not null here, since NextOpenLevel gives -1 without a manager.
  Prefs().SetInt(LevelIdKey(Shown()->vType), next);
  if (LoadingText) LoadingText->text = "Please Wait...";
  Time().SetScale(1);
  LoadScene(GetScene().Name());
}

}  // namespace ts
