#pragma once
// The game's build order: every scene the game can load, in the order their
// build indices are given.

#include <memory>

namespace ts {

class GameContent;
class SceneRegistry;

// Every builder is handed `content`, read once by the program; the registry
// keeps it for as long as it can build a scene.
void RegisterGameScenes(SceneRegistry& registry, std::shared_ptr<const GameContent> content);

}  // namespace ts
