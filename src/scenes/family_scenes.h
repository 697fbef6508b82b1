#pragma once
// The scenes of one vehicle family's way into its levels: the level list with
// the showroom, the day-or-night screen, and the day and night level scenes.

#include <string_view>

#include "scenes/scene_names.h"
#include "state/vehicle_type.h"

namespace ts {

struct FamilyScenes {
  std::string_view select, mode, day, night;
  const char* title;  // what the screens call the family's levels
};

inline FamilyScenes ScenesOf(VehicleType family) {
  using namespace scene_names;
  switch (family) {
    case VehicleType::Bus:
      return {kBusSelect, kBusMode, kBusDay, kBusNight, "Bus Parking"};
    case VehicleType::Truck:
      return {kTruckSelect, kTruckMode, kTruckDay, kTruckNight, "Truck Parking"};
    default:
      return {kCarSelect, kCarMode, kCarDay, kCarNight, "Car Parking"};
  }
}

}  // namespace ts
