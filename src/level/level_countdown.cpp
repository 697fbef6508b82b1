/*
 * Counts down by frame time, then holds at 0 and calls TimeFailed; a start value of 0 or less
 * fails on the first frame.
 */
#include "level/level_countdown.h"

#include "level/parking_manager.h"
#include "platform/core/clock.h"

namespace ts {

void LevelCountdown::OnFrame() {
  if (secondsLeft > 0) secondsLeft -= Time().Delta();
  if (secondsLeft > 0) return;
  secondsLeft = 0;
  if (auto* manager = Object().GetComponent<ParkingManager>()) manager->TimeFailed();
}

}  // namespace ts
