#pragma once
// What is drawn around a level, after its setting: a car park with painted
// bays, arrows, kerbs, lamps, trees and a shop; a street with its road
// markings, pavements, lamps, trees and a row of buildings on each side; a
// depot yard with a shed, containers, fences and floodlights. At night the
// lamps shine and some windows are lit. Only the buildings, sheds and fences
// at the edge are solid (they keep the vehicle on the ground); markings, kerbs
// and trees are paint and scenery.

#include "content/level_layout.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"

namespace ts {

// The area a level's start, place, obstacles and volumes take, in the
// level's frame: x0..x1 across, z0..z1 along.
struct LevelArea {
  float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
};
LevelArea AreaOf(const LevelLayout& layout);

Prefab MakeLevelScenery(const LevelLayout& layout, bool night);
// A "Scenery" object under the level's root that builds it the first time
// the level is shown.
void AddLevelScenery(SceneObject& levelRoot, const LevelLayout& layout, bool night);

}  // namespace ts
