#pragma once
// A fixed obstacle (barrier, wall) of a parking level: counts hits like any
// obstacle, and at the losing hit also stops the vehicle and the game clock.

#include "level/obstacle_contact.h"

namespace ts {

class FixedObstacleContact : public ObstacleContact {
 public:
  TS_COMPONENT(FixedObstacleContact)

 protected:
  void OnLosingHit(ParkingManager& manager) override;
};

}  // namespace ts
