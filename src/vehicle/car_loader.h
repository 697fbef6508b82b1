#pragma once
// A vehicle spawn point of a level layout: when it appears it spawns the
// player's chosen vehicle of its family at its own place.

#include <string_view>

#include "platform/core/component.h"
#include "state/vehicle_type.h"

namespace ts {

class CarLoader : public Component {
 public:
  TS_COMPONENT(CarLoader)

  VehicleType vType = VehicleType::Car;

  void OnWake() override;
  void OnStart() override;
};

}  // namespace ts
