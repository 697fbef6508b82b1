#pragma once
// The jeep level scene's set-up: shows the chosen level layout and the jeep
// chosen on the level board, standing on that level's start marker.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class LevelManager : public Component {
 public:
  TS_COMPONENT(LevelManager)

  // Level and jeep to show; both outlive scene loads.
  static inline int lvl = 0;
  static inline int Vehicleno = 0;
  std::vector<Handle<SceneObject>> levels;
  std::vector<Handle<SceneObject>> jeeps;
  std::vector<Handle<SceneObject>> position;
  // The level shown once it starts; -1 for none.
  int shown = -1;

  void OnStart() override;
};

}  // namespace ts
