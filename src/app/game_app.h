#pragma once
// Runs the game for a parsed command line: the headless loop, playtests, scene
// dumps, the content check, or the window.

#include <memory>
#include <ostream>

#include "app/command_line.h"

namespace ts {

class Engine;
class GameContent;
class SceneRegistry;

// Registers every scene the program can load, in build order, each built
// from `content`.
void RegisterAllScenes(SceneRegistry& scenes, std::shared_ptr<const GameContent> content);
void RegisterAllScenes(Engine& engine, std::shared_ptr<const GameContent> content);

// Returns the process exit code.
int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ts
