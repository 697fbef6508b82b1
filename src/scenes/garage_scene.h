#pragma once
// "Garage" and "Garage Bus": the garage carousel of a family in a workshop,
// the vehicle on a turning display spot. The car garage sells the first cars
// of the car family at the garage's own prices; the bus garage only browses.
// Both lead back to the menu, and each to the other.

#include "platform/core/scene.h"
#include "state/vehicle_type.h"

namespace ts {

class GameContent;

void BuildGarageScene(Scene& scene, const GameContent& content, VehicleType family);

}  // namespace ts
