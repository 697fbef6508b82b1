/*
 * Turns the marker's enter and leave events into two animator bools, looking the animator up on
 * the bar at each event.
 */
#include "level/gate_pass.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace ts {

namespace {

// Null for an empty bar reference as well as for a bar without an animator, so callers need one
// check.
Animator* BarAnimator(const Handle<SceneObject>& bar) {
  return bar ? bar->GetComponent<Animator>() : nullptr;
}

}  // namespace

void GatePass::OnTriggerEnter(Collider& other) {
  Log::Write(other.Name());
  if (!other.Object().CompareTag("Anim Trigger")) return;
  Log::Write("Done Anim");
  if (Animator* a = BarAnimator(StopBar)) a->SetBool("enter", true);
}

void GatePass::OnTriggerLeave(Collider& other) {
  if (!other.Object().CompareTag("Anim Trigger")) return;
  if (Animator* a = BarAnimator(StopBar)) {
    a->SetBool("exit", true);
    a->SetBool("enter", false);
  }
}

}  // namespace ts
