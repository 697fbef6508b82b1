#pragma once
// A corner zone of a vehicle-family parking place: sets its corner flag on the
// level's ParkingManager while the vehicle covers it, fills the parking bar
// while the vehicle is fully in, and opens the finish window when it is full.

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class ParkingTrigger : public Component {
 public:
  TS_COMPONENT(ParkingTrigger)

  float targetAmount = 100;
  float speed = 50;

 private:
  float currentAmount = 0;

 public:
  int tNum = 0;  // which corner, 1 to 4
  Handle<ParkingManager> tManager;

  void bar();
  float Amount() const { return currentAmount; }

  void OnStart() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

 private:
  void SetCorner(bool covered);
  void Complete();
};

}  // namespace ts
