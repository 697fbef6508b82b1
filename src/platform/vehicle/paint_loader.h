#pragma once
// The paint of a vehicle template: when the vehicle appears it repaints its
// body material with the colour the player saved for it.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/vehicle/vehicle_type.h"

namespace ts {

class PaintLoader : public Component {
 public:
  TS_COMPONENT(PaintLoader)

  // Saved choices 0..7 are restored; a longer palette's extra colours are not.
  static constexpr int kRestorableColours = 8;

  MaterialRef paintMaterial;   // shared by the body's renderers
  std::vector<Color> palette;  // same colours, same order as the showroom's
  VehicleType family = VehicleType::Car;
  std::string vehicleNumber = "0";  // the vehicle's index in its family

  // The key this vehicle's colour is saved under ("BusColor3").
  std::string ColourKey() const;

  void OnStart() override;
};

}  // namespace ts
