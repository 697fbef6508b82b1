/*
 * Maps an endless run of list entries onto the designed layouts and works out the clock of a
 * repeat round.
 */
#include "content/level_slots.h"

#include <algorithm>

namespace ts {

LevelSlot SlotOf(const FamilyCatalogue& family, int slot) {
  int n = static_cast<int>(family.levels.size());
  if (n == 0 || slot < 0) return {};
  return {slot % n, slot / n};
}

std::optional<int> SlotTimeLimit(const LevelLayout& layout, int round) {
  if (round <= 0) return layout.timeLimitMinutes;
  int base = layout.timeLimitMinutes.value_or(3);
  // With a base of 5, rounds 1 to 5 give 4, 3, 2, 1 and 1; a base below 1 stays as it is.
  return std::max(std::min(base, 1), base - round);
}

}  // namespace ts
