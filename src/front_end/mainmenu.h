#pragma once
// A small menu component: shows its splash picture each time it is enabled,
// for a moment, and quits the game on request.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class mainmenu : public Component {
 public:
  TS_COMPONENT(mainmenu)

  Handle<SceneObject> splash;

  void Splashoff();
  void Exit_Game();

  void OnEnable() override;
};

}  // namespace ts
