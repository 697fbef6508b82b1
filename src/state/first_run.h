#pragma once
// The first-run set-ups of the main menu, the showroom and the garage: each
// writes its defaults and then "FirstRun" = 3, all of it as one write to the
// store, so a game killed in the middle leaves either the whole set-up or
// none of it (and the next start does it again).

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class PrefStore;

struct PrefDefault {
  std::string key;
  int32_t value = 0;
};

// When "FirstRun" is not 3: writes `defaults`, then "FirstRun" = 3, in one
// transaction. True when it did.
bool WriteFirstRunSetUp(PrefStore& prefs, const std::vector<PrefDefault>& defaults);

// The main menu's defaults: the open levels, the sound, the controls, the
// sea, the first vehicle of each family.
std::vector<PrefDefault> MainMenuDefaults();

// Earlier versions of the game wrote the main menu's "FirstRun" first and its
// other defaults after it, each on its own: one killed right after the first
// write left a store that skipped the set-up for good, with no level open and
// no vehicle owned. Such a store holds "FirstRun" 3 and none of the level
// counts and first vehicles (the sound, sea and controls may have been set
// since, by the player or a level). The missing defaults are written then,
// and only they, in one transaction; true when they were. Any other store
// with "FirstRun" 3 is kept as it is: the garage's and the showroom's own
// set-ups own the first car, and what a player or an editor left is theirs.
bool MendCutMainMenuSetUp(PrefStore& prefs);

}  // namespace ts
