#pragma once
// The vehicle templates of the level scenes and the showrooms, built in code
// from a catalogue entry: body, wheels with their four rim sets, end markers,
// the two camera rigs, lights, the engine sound, the reverse alarm and the
// paint loader.

#include "content/catalogue.h"
#include "platform/core/prefab.h"
#include "state/vehicle_type.h"

namespace ts {

enum class VehicleMarkers {
  Ends,     // "Front" and "Back", for the parking places of the families
  JeepSix,  // "t0".."t3" at the corners, "tFront" and "tBack"
};

struct VehiclePrefabOptions {
  VehicleType family = VehicleType::Car;
  int number = 0;  // index in its family's list: the paint key's number
  VehicleMarkers markers = VehicleMarkers::Ends;
};

Prefab MakeVehiclePrefab(const VehicleTemplate& vehicle, const VehiclePrefabOptions& options);

}  // namespace ts
