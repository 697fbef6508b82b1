/*
 * Compares the stored paint of the family's chosen vehicle with each ring's index every frame, so
 * a new choice shows without a call.
 */
#include "garage/paint_marks.h"

#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

int PaintMarks::Chosen() const {
  // No ring has index -1, so all are drawn plain.
  if (!IsFamily(vehicleType)) return -1;
  const PrefStore& prefs = Prefs();
  return prefs.GetInt(PaintKey(vehicleType, prefs.GetInt(ChosenVehicleKey(vehicleType))));
}

void PaintMarks::OnFrame() {
  const int mark = Chosen();
  for (size_t i = 0; i < rings.size(); ++i)
    if (Image* ring = rings[i].Get()) ring->color = static_cast<int>(i) == mark ? chosen : plain;
}

}  // namespace ts
