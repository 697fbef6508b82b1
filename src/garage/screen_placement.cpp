/*
 * Moves each listed element once, on waking, skipping empty handles.
 */
#include "garage/screen_placement.h"

namespace ts {

void ScreenPlacement::OnWake() {
  for (const Place& p : places)
    if (UiRect* rect = p.element.Get()) rect->Place(p.anchor, p.centre, p.size);
}

}  // namespace ts
