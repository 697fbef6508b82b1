#pragma once
// Spins a scene decoration slowly about its own z axis on game time.

#include "platform/core/component.h"

namespace ts {

class AutoRotation : public Component {
 public:
  TS_COMPONENT(AutoRotation)

  static constexpr float kDegreesPerSecond = -10;

  void OnFrame() override;
};

}  // namespace ts
