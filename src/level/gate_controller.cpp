/*
 * Plays an animation only when the count of tagged colliders leaves or returns to zero: with two
 * inside, the first to leave closes nothing.
 */
#include "level/gate_controller.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace ts {

void GateController::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (inside_++ == 0 && Gate) Gate->Play("GateOpen");
}

void GateController::OnTriggerLeave(Collider& other) {
  if (!other.Object().CompareTag("Player") || inside_ == 0) return;
  if (--inside_ == 0 && Gate) Gate->Play("GateClose");
}

}  // namespace ts
