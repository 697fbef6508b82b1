#pragma once
// The clock of a timed pack-2 level: counts down from the level's minutes in
// the LevelTime table plus 10 seconds, shown as 0M : SS; at zero it says the
// time is up, opens the failure window, silences the game and stops time.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class TimerCounterRCC : public Component {
 public:
  TS_COMPONENT(TimerCounterRCC)

  Handle<Label> TimeText;
  std::vector<int> LevelTime;  // whole minutes of each pack-2 level, by level index
  float sec = 10;              // seconds part of the time left
  float Second = 0;            // seconds of the elapsed-minute counter
  int tempTime = 0;            // minutes part of the time left
  int mints = 0;               // minutes of the elapsed-minute counter
  bool one_Time = true;        // the time-out has not been handled yet
  bool Missionfail = false;
  Handle<SceneObject> Failed;    // the time-out window
  Handle<SceneObject> Controls;  // the driving controls, hidden at the time-out
  // The clock of the scene that started last.
  static inline Handle<TimerCounterRCC> instance;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace ts
