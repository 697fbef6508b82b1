#pragma once
// The level board's level panels: shows the panel of the current pack and
// fills each level's star group from the best star count kept for it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class LevelUI : public Component {
 public:
  TS_COMPONENT(LevelUI)

  Handle<SceneObject> LevelSelection1;  // pack 1's panel
  Handle<SceneObject> LevelSelection2;  // pack 2's panel
  // One star group per level, in level order: an object whose first three
  // children are its first, second and third star, hidden in the scene.
  std::vector<Handle<SceneObject>> Level1Stars;  // 15
  std::vector<Handle<SceneObject>> Level2Stars;  // 20

  void loadStars();
  void LevelLoadUI();

  void OnStart() override { loadStars(); }
};

}  // namespace ts
