#pragma once
// "CarMode", "BusMode", "TruckMode": day or night for the family's levels.

#include "platform/core/scene.h"
#include "state/vehicle_type.h"

namespace ts {

class GameContent;

void BuildModeScene(Scene& scene, const GameContent& content, VehicleType family);

}  // namespace ts
