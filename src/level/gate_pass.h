#pragma once
// A stop bar across a course lane: when the vehicle's stop-bar marker (tagged
// "Anim Trigger") enters the bar's zone the bar's animator gets "enter", and
// when it leaves, "exit" and no more "enter", so the bar lifts for the vehicle
// and comes down behind it.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class GatePass : public Component {
 public:
  TS_COMPONENT(GatePass)

  // Carries an animator with the bools "enter" and "exit".
  Handle<SceneObject> StopBar;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;
};

}  // namespace ts
