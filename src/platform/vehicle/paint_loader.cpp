#include "platform/vehicle/paint_loader.h"

#include "platform/prefs/pref_store.h"

namespace ts {

std::string PaintLoader::ColourKey() const {
  switch (family) {
    case VehicleType::Car:
      return "CarColor" + vehicleNumber;
    case VehicleType::Bus:
      return "BusColor" + vehicleNumber;
    case VehicleType::Truck:
      return "TruckColor" + vehicleNumber;
  }
  return {};
}

void PaintLoader::OnStart() {
  std::string key = ColourKey();
  if (key.empty() || !paintMaterial) return;
  int index = Prefs().GetInt(key);
  if (index < 0 || index >= kRestorableColours || static_cast<size_t>(index) >= palette.size())
    return;
  paintMaterial->color = palette[index];
}

}  // namespace ts
