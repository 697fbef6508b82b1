/*
 * Polls the sensor flags every frame and switches the cue's objects only when their state differs,
 * with the manager taking precedence over the jeep place if both are set.
 */
#include "level/parked_cue.h"

#include "platform/prefs/pref_store.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {

bool ParkedCue::Inside() const {
  if (const ParkingManager* m = manager.Get()) return m->AllFlagsSet();
  if (const ParkingM* p = place.Get()) return p->AllFlagsSet();
  return false;
}

void ParkedCue::Show(bool shown) {
  // Compares with the previous state, so this must run before shown_ is updated.
  if (shown && !shown_ && chime) chime->PlayOneShot(chime->clip);
  shown_ = shown;
  if (pattern && pattern->ActiveSelf() != shown) pattern->SetActive(shown);
  if (badge && badge->ActiveSelf() != shown) badge->SetActive(shown);
}

void ParkedCue::OnFrame() {
  Show(Inside() && ParkingAidSettings::On(Prefs(), ParkingAid::ParkedCue, firstLevel));
}

// Another level's cue, or none, once this level is hidden.
void ParkedCue::OnDisable() { Show(false); }

}  // namespace ts
