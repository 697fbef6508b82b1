/*
 * Adds a yaw step scaled by the frame time to its own rotation, then copies the resulting world
 * rotation onto the vehicle.
 */
#include "garage/turntable.h"

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"

namespace ts {

void Turntable::OnFrame() {
  SceneObject& spot = Object();
  spot.SetLocalRotation(Quat::Yaw(degreesPerSecond * Time().Delta()) * spot.LocalRotation());
  if (SceneObject* shown = FindWithTag("Player")) shown->SetWorldRotation(spot.WorldRotation());
}

}  // namespace ts
