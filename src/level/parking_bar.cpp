/*
 * Steps a bar for each stay call from the vehicle, showing the canvas first so that a full bar
 * ends the call hidden. Any collider that leaves restarts the fill from zero.
 */
#include "level/parking_bar.h"

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace ts {

void ParkingBar::OnStart() { currentAmount = 0; }

void ParkingBar::OnTriggerStay(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  Log::Write("Parked");
  SetShown(canvas, true);
  bar();
}

void ParkingBar::OnTriggerLeave(Collider&) {
  currentAmount = 0;
  SetShown(canvas, false);
}

void ParkingBar::bar() {
  if (BarStep(currentAmount, targetAmount, speed, Time().Delta(), loadingImage))
    SetShown(canvas, false);
}

}  // namespace ts
