#pragma once
// The vehicle families: cars, buses and trucks. Each has its own set of saved
// keys (progress, the chosen vehicle, paint).

namespace ts {

enum class VehicleType { Car = 0, Bus = 1, Truck = 2 };

}  // namespace ts
