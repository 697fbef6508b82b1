#pragma once
// The editor's scenes, after the truck course in build order: "Editor" (the
// player's level on a top view, with its buttons and dialogs), "My levels"
// (the player's levels, to play, edit, pass on or throw away), and the two
// scenes that play a player's level by its family's rules, "Try level"
// (back to the editor) and "Play my level" (back to the list). They share
// one EditorSession, which outlives every scene load.

#include <filesystem>
#include <memory>

namespace ts {

class GameContent;
class Scene;
class SceneRegistry;
class EditorSession;

// Registers the four scenes; `dataDir` holds the player's levels (empty:
// they are kept in memory). Returns the session they share.
std::shared_ptr<EditorSession> RegisterEditorScenes(SceneRegistry& registry,
                                                    std::shared_ptr<const GameContent> content,
                                                    const std::filesystem::path& dataDir);

void BuildEditorScene(Scene& scene, std::shared_ptr<EditorSession> session);

}  // namespace ts
