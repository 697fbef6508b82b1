#pragma once
// The front or back end of a parking place: tells the level's ParkingManager
// whether the vehicle's front or back marker is inside it.

#include <string>

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class ParkingEndZone : public Component {
 public:
  TS_COMPONENT(ParkingEndZone)

  // "Front" sets tFront, "Back" sets tBack; the vehicle's markers carry these tags.
  std::string markerTag = "Front";
  Handle<ParkingManager> manager;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

 private:
  void Mark(const Collider& other, bool inside);
};

}  // namespace ts
