#pragma once
// The button handler of the level board and of the jeep level scene. For now it
// carries what the jeep scene's parking place needs: the driving controls it
// hides when a level is won, reached through the shared instance.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class UI : public Component {
 public:
  TS_COMPONENT(UI)

  Handle<SceneObject> Controls;
  // The UI of the scene that started last; empty once its scene is gone.
  static inline Handle<UI> instance;

  void OnStart() override { instance = this; }
};

}  // namespace ts
