#pragma once
// An elapsed-time clock: game time since it started, as MM : SS : HH
// (hundredths). It stands still while the game is paused.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/label.h"

namespace ts {

class Timer : public Component {
 public:
  TS_COMPONENT(Timer)

  Handle<Label> timerLabel;

 private:
  float timecount = 0;  // elapsed seconds
  [[maybe_unused]] float time = 0;
  double starttime = 0;  // game time at the start, as precise as the clock
  int fraction = 0;      // hundredths
  int minutes = 0;
  int seconds = 0;

 public:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace ts
