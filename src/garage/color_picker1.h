#pragma once
// The paint chooser of a showroom: a colour button repaints the vehicle on
// show at once and saves the colour for that vehicle.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"
#include "state/vehicle_type.h"

namespace ts {

class ColorPicker1 : public Component {
 public:
  TS_COMPONENT(ColorPicker1)

  // The same colours, in the same order, as the vehicles' paint loaders.
  std::vector<Color> Colors;
  VehicleType vehicleType = VehicleType::Car;

  void SetColor(int id);
};

}  // namespace ts
