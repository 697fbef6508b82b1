/*
 * Moves an object between named local poses. Play or a transition enters a state, which records
 * where the object stands, and OnFrame eases from there to the state's pose. A frame takes at most
 * one transition, the first in list order that holds, before moving the object.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"

namespace ts {

namespace {

Quat Blend(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation; flipping b makes the blend turn the
  // shorter way.
  if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0) b = {-b.w, -b.x, -b.y, -b.z};
  return Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
              a.z + (b.z - a.z) * t}
      .Normalized();
}

}  // namespace

const AnimatorState* Animator::Find(const std::string& name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Enter(const AnimatorState& state) {
  state_ = state.name;
  fromPosition_ = Object().LocalPosition();
  fromRotation_ = Object().LocalRotation();
  progress_ = state.seconds > 0 ? 0.0f : 1.0f;
  if (progress_ >= 1) {
    Object().SetLocalPosition(state.position);
    Object().SetLocalRotation(state.rotation);
  }
}

void Animator::Play(const std::string& state) {
  ++plays_;
  if (const AnimatorState* s = Find(state)) {
    Enter(*s);
    return;
  }
  state_ = state;  // a state without a motion: only its name is kept
  progress_ = 1;
}

void Animator::OnWake() {
  // A state played before waking is kept.
  if (states.empty() || !state_.empty()) return;
  state_ = states.front().name;
  Object().SetLocalPosition(states.front().position);
  Object().SetLocalRotation(states.front().rotation);
}

void Animator::OnFrame() {
  if (states.empty()) return;
  for (const AnimatorTransition& t : transitions) {
    if (t.to == state_ || (!t.from.empty() && t.from != state_)) continue;
    // An empty condition list holds at once, and a parameter never set counts as false.
    bool holds = std::all_of(t.when.begin(), t.when.end(),
                             [this](const auto& c) { return GetBool(c.first) == c.second; });
    if (!holds) continue;
    if (const AnimatorState* s = Find(t.to)) Enter(*s);
    break;
  }
  const AnimatorState* s = Find(state_);
  if (!s || progress_ >= 1) return;
  // Enter leaves progress at 1 for a zero-second state, so the division is not reached; 0.1 s of a
  // 0.5 s motion adds 0.2.
  progress_ = std::min(1.0f, progress_ + Time().Delta() / s->seconds);
  // Eased in and out, as a boom or a door swings.
  const float k = progress_ * progress_ * (3 - 2 * progress_);
  Object().SetLocalPosition(Lerp(fromPosition_, s->position, k));
  Object().SetLocalRotation(Blend(fromRotation_, s->rotation, k));
}

}  // namespace ts
