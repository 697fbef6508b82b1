#pragma once
// The parking place of a level run by a ParkingManager: its marking, the four
// corner zones and the two end zones, all wired to the manager.

#include "content/level_layout.h"
#include "level/parking_manager.h"
#include "platform/core/scene_object.h"

namespace ts {

// Builds "Place" under the level's root, at the place's pose.
void BuildParkingPlace(SceneObject& levelRoot, const ParkingPlace& place, ParkingManager& manager);

}  // namespace ts
