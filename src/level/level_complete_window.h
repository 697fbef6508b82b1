#pragma once
// The level-complete window of a parking level: shows the level's Helper
// object while the window is open.

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class LevelCompleteWindow : public Component {
 public:
  TS_COMPONENT(LevelCompleteWindow)

  Handle<ParkingManager> manager;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ts
