#pragma once
// "My levels": the player's own levels, listed to play, to edit, to pass on
// as a code or to throw away, and a code to paste in; reached from the menu
// and from the editor.

#include <memory>

namespace ts {

class EditorSession;
class Scene;

void BuildMyLevelsScene(Scene& scene, std::shared_ptr<EditorSession> session);

}  // namespace ts
