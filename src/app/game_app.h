#pragma once
// Runs the game for a parsed command line: the headless loop, playtests, scene
// dumps, the content check, or the window.

#include <ostream>

#include "app/command_line.h"

namespace ts {

class Engine;
class SceneRegistry;

// Registers every scene the program can load, in build order.
void RegisterAllScenes(SceneRegistry& scenes);
void RegisterAllScenes(Engine& engine);

// Returns the process exit code.
int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ts
