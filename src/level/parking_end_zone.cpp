/*
 * Enter and leave both go through Mark, which writes the manager flag that markerTag selects; a
 * markerTag other than "Front" or "Back" changes nothing.
 */
#include "level/parking_end_zone.h"

#include "platform/physics/collider.h"

namespace ts {

void ParkingEndZone::OnTriggerEnter(Collider& other) { Mark(other, true); }

void ParkingEndZone::OnTriggerLeave(Collider& other) { Mark(other, false); }

void ParkingEndZone::Mark(const Collider& other, bool inside) {
  ParkingManager* m = manager.Get();
  if (!m || other.Tag() != markerTag) return;
  if (markerTag == "Front") m->tFront = inside;
  if (markerTag == "Back") m->tBack = inside;
}

}  // namespace ts
