#pragma once
// A level clock of its own beside the ParkingManager of some scenes: once it
// has run out it fails the level for time-out, and keeps doing so every frame.

#include "platform/core/component.h"

namespace ts {

class LevelCountdown : public Component {
 public:
  TS_COMPONENT(LevelCountdown)

  float secondsLeft = 60;  // game time

  void OnFrame() override;
};

}  // namespace ts
