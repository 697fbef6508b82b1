/*
 * Advances the bar each frame until the target is reached, then leaves the image as last drawn.
 */
#include "level/parked.h"

#include "level/level_objects.h"
#include "platform/core/clock.h"

namespace ts {

void Parked::OnStart() { currentAmount = 0; }

void Parked::OnFrame() {
  if (currentAmount < targetAmount)
    BarStep(currentAmount, targetAmount, speed, Time().Delta(), loadingImage);
}

}  // namespace ts
