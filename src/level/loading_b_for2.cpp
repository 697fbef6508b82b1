/*
 * Each stay call from the vehicle shows the bar before stepping it, so a full bar ends the call
 * hidden. Any collider that leaves, not just the vehicle's, empties the bar.
 */
#include "level/loading_b_for2.h"

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/physics/collider.h"

namespace ts {

void LoadingBFor2::OnStart() { currentAmount = 0; }

void LoadingBFor2::OnTriggerStay(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  SetShown(Bar, true);
  bar1();
}

void LoadingBFor2::OnTriggerLeave(Collider&) {
  currentAmount = 0;
  SetShown(Bar, false);
}

void LoadingBFor2::bar1() {
  if (BarStep(currentAmount, targetAmount, speed, Time().Delta(), loadingImage))
    SetShown(Bar, false);
}

}  // namespace ts
