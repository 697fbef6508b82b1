#include "level/countdown_look.h"

namespace ts {

void CountdownLook::OnStart() {
  if (label) opacity_ = label->color.a;
}

void CountdownLook::OnFrame() {
  // A finished level keeps its last look; a failed one hides the label.
  const ParkingManager* m = manager.Get();
  if (!m || !m->Enabled()) return;
  counting_ = m->AllFlagsSet();
  if (label) label->color.a = counting_ ? opacity_ : opacity_ * waitingOpacity;
}

}  // namespace ts
