#pragma once
// A gate across a course lane: it opens as the vehicle drives into its volume
// and closes once the whole vehicle has left it.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/animator.h"

namespace ts {

class GateController : public Component {
 public:
  TS_COMPONENT(GateController)

  // Has the states "GateOpen" and "GateClose".
  Handle<Animator> Gate;

  // Some part of the vehicle is in the gate now.
  bool Occupied() const { return inside_ > 0; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

 private:
  // The vehicle's colliders inside: one vehicle may bring several, and the
  // gate must not close on it while a part is still in.
  int inside_ = 0;
};

}  // namespace ts
