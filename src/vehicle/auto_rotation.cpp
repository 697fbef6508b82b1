#include "vehicle/auto_rotation.h"

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"

namespace ts {

void AutoRotation::OnFrame() {
  float degrees = kDegreesPerSecond * Time().Delta();
  if (degrees == 0) return;
  Quat turned = Object().LocalRotation() * Quat::AxisAngle({0, 0, 1}, degrees * kDegToRad);
  // Renormalised so hours of spinning do not shrink or skew the object.
  Object().SetLocalRotation(turned.Normalized());
}

}  // namespace ts
