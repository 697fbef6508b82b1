#pragma once
// "CarSelect", "BusSelect", "TruckSelect": the family's level list and, on the
// same screen, its showroom with the coins, the rims (cars) and the paint.

#include "platform/core/scene.h"
#include "state/vehicle_type.h"

namespace ts {

class GameContent;

void BuildSelectScene(Scene& scene, const GameContent& content, VehicleType family);

}  // namespace ts
