#pragma once
// A small menu component: loads a scene by name behind a loading panel and
// quits the game on request. Its buttons make no sound.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class MainMenu : public Component {
 public:
  TS_COMPONENT(MainMenu)

  Handle<SceneObject> Loading;

  void LoadLevel(const std::string& name);
  void Exit();
};

}  // namespace ts
