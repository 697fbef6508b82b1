#pragma once
// The parking level scenes of the car, bus and truck families, day or night:
// one hidden level root per entry of the family's level list, each with its
// spawn point, parking place and ParkingManager; LevelLoader shows one.

#include "state/vehicle_type.h"

namespace ts {

class GameContent;
class Scene;

void BuildFamilyLevelScene(Scene& scene, const GameContent& content, VehicleType family,
                           bool night);

}  // namespace ts
