#pragma once
// The choices the front end stores before it opens a level of a list, so a
// level scene built afterwards shows that level with that vehicle: the bot
// opens its levels this way, and a replay opens the level it was driven in.

#include "content/level_lists.h"
#include "platform/prefs/pref_store.h"
#include "replay/replay.h"

namespace ts {

// The level (the car and course lists' 55: the random level) and the
// vehicle's number in the list's vehicles; the jeep pack's level number also
// goes where its scene takes it from (LevelManager::lvl).
void StoreLevelChoice(PrefStore& prefs, LevelListId list, int level, int vehicle);
// All that a replay's level was played with: the level and vehicle as
// above, the rims, the paint and the screen layout.
void StoreLevelChoice(PrefStore& prefs, LevelListId list, const ReplayLevel& level);

}  // namespace ts
