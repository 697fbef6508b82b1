#pragma once
// A test driver's three runs on an empty flat lot that tell how a vehicle
// drives: from standing to 30 km/h on full throttle, the stop from its top
// speed with the brake pedal, and the smallest circle at full lock. Each run
// builds the vehicle from its catalogue entry, exactly as a level spawns it,
// and steps the real frame loop and Bullet.

#include <string>

#include "content/catalogue.h"
#include "scenes/vehicle_prefab.h"

namespace ts::bot {

struct HandlingFigures {
  // Seconds from standing to 20 and to 30 km/h; negative when the vehicle
  // never gets there (its top speed is lower).
  float toTwentySeconds = -1;
  float toThirtySeconds = -1;
  float topSpeedKmh = 0;  // reached on full throttle
  // From the top speed, the brake pedal held until the vehicle stands.
  float stopMetres = 0;
  float stopSeconds = 0;
  // Kerb to kerb: the circle the outer front corner draws at full lock,
  // driven slowly.
  float turningCircleMetres = 0;
};

HandlingFigures MeasureHandling(const VehicleTemplate& vehicle,
                                const VehiclePrefabOptions& options = {});

}  // namespace ts::bot
