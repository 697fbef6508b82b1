#pragma once
// What decides a run besides the driving, as one number each: the layout
// shown with its clock, and the vehicle's build. A replay whose numbers no
// longer match the game's content is a run of another level or vehicle.

#include <cstdint>

#include "content/game_content.h"
#include "content/level_lists.h"

namespace ts {

// The layout level root `root` of `list` shows; null when the content lacks it.
const LevelLayout* LayoutOfRoot(const GameContent& content, const LevelList& list, int root);
// The layout of that root and the clock it plays with; 0 when there is none.
uint64_t LevelPrint(const GameContent& content, const LevelList& list, int root);
// The numbers of a vehicle that drive it (not its name, price or paints).
uint64_t VehiclePrint(const VehicleTemplate& vehicle);

}  // namespace ts
