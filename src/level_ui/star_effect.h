#pragma once
// The stars of the level-complete panel: when the panel shows, it reads the
// health left in the level once and lights that many stars one after another.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace ts {

class StarEffect : public Component {
 public:
  TS_COMPONENT(StarEffect)

  std::vector<Handle<SceneObject>> stars;  // lit in this order
  float interval = 0.4f;                   // seconds of game time between two stars

  int Earned() const { return earned_; }
  int Lit() const;

  void OnStart() override;

 private:
  Routine LightStars();
  int earned_ = 0;
};

}  // namespace ts
