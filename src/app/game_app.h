#pragma once
// Runs the game for a parsed command line: the headless loop, playtests, scene
// dumps, the content check, or the window.

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/command_line.h"

namespace ts {

class EditorSession;
class Engine;
class GameContent;
class SceneRegistry;

// Registers every scene the program can load, in build order, each built
// from `content`: the game's, the editor's (the player's levels kept in
// `dataDir`, or in memory when it is empty), then the helper scenes. Returns
// the editor's session.
std::shared_ptr<EditorSession> RegisterAllScenes(SceneRegistry& scenes,
                                                 std::shared_ptr<const GameContent> content,
                                                 const std::filesystem::path& dataDir = {});
std::shared_ptr<EditorSession> RegisterAllScenes(Engine& engine,
                                                 std::shared_ptr<const GameContent> content,
                                                 const std::filesystem::path& dataDir = {});

// Returns the process exit code.
int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ts
