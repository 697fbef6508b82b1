#pragma once
// The turning display spot of a garage: it turns slowly about its upright
// axis on game time, and the vehicle on show (tagged "Player") turns with it.

#include "platform/core/component.h"

namespace ts {

class Turntable : public Component {
 public:
  TS_COMPONENT(Turntable)

  float degreesPerSecond = 12;

  void OnFrame() override;
};

}  // namespace ts
