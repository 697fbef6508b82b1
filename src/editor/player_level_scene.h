#pragma once
// "Try level" and "Play my level": a player's level (the session's
// `playing`) in its family's own level scene, by that scene's rules, played
// for itself: it writes none of the game's progress and pays nothing, its
// way out leads to `back`, and with `keepBest` its best time is kept.

#include <memory>
#include <string_view>

namespace ts {

class EditorSession;
class Scene;

void BuildPlayerLevelScene(Scene& scene, std::shared_ptr<EditorSession> session,
                           std::string_view back, bool keepBest);

}  // namespace ts
