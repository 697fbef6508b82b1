#pragma once
// Which designed layout each entry of a level scene's level list plays. A
// family may offer more levels than have been designed: entry k plays layout
// k mod n, and every later round through the layouts gets a tighter clock.

#include <optional>

#include "content/catalogue.h"
#include "content/level_layout.h"

namespace ts {

struct LevelSlot {
  int layout = 0;  // index into the family's levels
  int round = 0;   // 0 the first time through the layouts
};

LevelSlot SlotOf(const FamilyCatalogue& family, int slot);
// The clock of a layout in a given round: the designed one first; later rounds
// start from 3 minutes (or the designed limit) and lose a minute a round,
// never below 1 minute, so every entry stays winnable.
std::optional<int> SlotTimeLimit(const LevelLayout& layout, int round);

}  // namespace ts
