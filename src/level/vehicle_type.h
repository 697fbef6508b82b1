#pragma once
// The vehicle families; each has its own set of progress keys.

namespace ts {

enum class VehicleType { Car = 0, Bus = 1, Truck = 2 };

}  // namespace ts
