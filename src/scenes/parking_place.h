#pragma once
// A parking level run by a ParkingManager: the manager wired to the scene's
// windows, bar and labels, and its parking place (the marking, the four
// corner zones and the two end zones) wired to the manager.

#include <optional>

#include "content/level_layout.h"
#include "level/parking_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "state/vehicle_type.h"

namespace ts {

// What the levels' ParkingManagers of a scene share: the windows, bar and
// labels on screen, and the driving controls. Empty ones are left alone.
struct ParkingScreens {
  SceneObject* finish = nullptr;
  SceneObject* failedHits = nullptr;
  SceneObject* failedTime = nullptr;
  SceneObject* bar = nullptr;
  Image* barFill = nullptr;
  Label* countdown = nullptr;
  Label* hits = nullptr;
  SceneObject* timePanel = nullptr;
  Label* timeText = nullptr;
  SceneObject* helper = nullptr;
  SceneObject* controls = nullptr;
};

// "Manager" under the level's root, tagged "Manager", with its alarm and its
// success and failure sounds; the clock runs when `minutes` are given.
ParkingManager& BuildParkingManager(SceneObject& levelRoot, VehicleType family,
                                    const ParkingScreens& s, std::optional<int> minutes);

// Builds "Place" under the level's root, at the place's pose.
void BuildParkingPlace(SceneObject& levelRoot, const ParkingPlace& place, ParkingManager& manager);

}  // namespace ts
