/*
 * Runs at the losing hit after the failure window is shown and before the manager is destroyed, so
 * manager.Controller can still be read here.
 */
#include "level/fixed_obstacle_contact.h"

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"

namespace ts {

void FixedObstacleContact::OnLosingHit(ParkingManager& manager) {
  SetShown(manager.Controller, false);
  MakeVehicleKinematic(GetScene());
  Time().SetScale(0);
}

}  // namespace ts
