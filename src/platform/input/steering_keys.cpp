#include "platform/input/steering_keys.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/steering_wheel.h"

namespace ts {

bool SteeringKeys::AnyHeld(const std::vector<Key>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return Input().GetKey(k); });
}

// A pushed stick also holds the arrow keys past half way: its own amount
// steers then, so it turns the wheel as far as it is pushed.
float SteeringKeys::Wanted() const {
  if (stick && Input().StickX() != 0) return std::clamp(Input().StickX(), -1.0f, 1.0f);
  return static_cast<float>((AnyHeld(right) ? 1 : 0) - (AnyHeld(left) ? 1 : 0));
}

void SteeringKeys::OnFrame() {
  SteeringWheel* wheel = Object().GetComponent<SteeringWheel>();
  if (!wheel) return;
  const float wanted = Wanted();
  if (wanted != 0) wheel->TurnTowards(wanted);
}

}  // namespace ts
