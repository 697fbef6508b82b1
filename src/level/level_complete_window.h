#pragma once
// The finish window of a parking level: shows the level's Helper object while
// it is open, says what the win was, and its Next level button leads to the
// family's next open level.

#include <string>

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class LevelCompleteWindow : public Component {
 public:
  TS_COMPONENT(LevelCompleteWindow)

  Handle<ParkingManager> manager;
  // Levels of the family's level list; the last one has no next level.
  int levelCount = 0;
  Handle<SceneObject> nextButton;  // shown only when there is a next open level
  Handle<Label> LoadingText;
  // What the win was: the time it took (and on a clock the time left), the
  // best time kept and whether this was it, and the level it opened.
  Handle<Label> timeText;
  Handle<Label> bestText;
  Handle<Label> openedText;

  // The level after the one played, when it is open; -1 otherwise.
  int NextOpenLevel() const;
  // Records the next open level as the family's level and plays it.
  void NextLevel();

  void OnEnable() override;
  void OnDisable() override;

 private:
  ParkingManager* Shown() const;
};

}  // namespace ts
