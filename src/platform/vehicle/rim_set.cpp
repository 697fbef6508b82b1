/*
 * The chosen set's length decides how many wheels are switched.
 */
#include "platform/vehicle/rim_set.h"

namespace ts {

void RimSet::Show(int set) {
  if (set < 0 || set >= kSets) return;
  const auto& chosen = rimSets[set];
  for (size_t wheel = 0; wheel < chosen.size(); ++wheel) {
    if (chosen[wheel]) chosen[wheel]->SetActive(true);
    for (int other = 0; other < kSets; ++other) {
      // Another set may be shorter than the chosen one; the size test keeps the wheel index in
      // range.
      if (other == set || wheel >= rimSets[other].size()) continue;
      if (rimSets[other][wheel]) rimSets[other][wheel]->SetActive(false);
    }
  }
}

void RimSet::OnWake() { Show(chosenSet); }

}  // namespace ts
