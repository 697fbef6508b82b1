#pragma once
// The game's build order: every scene the game can load, in the order their
// build indices are given.

namespace ts {

class SceneRegistry;

void RegisterGameScenes(SceneRegistry& registry);

}  // namespace ts
