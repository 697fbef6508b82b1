/*
 * Null-tolerant helpers for scene objects, plus the step and text functions behind bars and
 * clocks.
 */
#include "level/level_objects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"

namespace ts {

void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void MakeVehicleKinematic(Scene& scene) {
  SceneObject* vehicle = scene.FindWithTag("Player");
  if (!vehicle) return;
  if (auto* body = vehicle->GetComponent<RigidBody>()) body->SetKinematic(true);
}

bool BarStep(float& amount, float target, float speed, float dt, const Handle<Image>& image) {
  // Tested before adding, so the step that reaches the target still returns false and completion
  // comes on the next call.
  if (amount >= target) return true;
  amount += speed * dt;
  if (image) image->fillAmount = amount / 100.0f;
  return false;
}

std::string ClockDigits(float value) {
  // Clamped before the cast: a clock that overshoots zero by a frame shows 00.
  const double whole = std::floor(std::max(0.0f, value));
  // The cap keeps the cast within the range of int.
  const int n = whole > 1e9 ? 1000000000 : static_cast<int>(whole);
  std::string digits = std::to_string(n);
  // Tests the unrounded value: 9.7 gives "9" and then "09", and -0.2 is clamped to "0" and becomes
  // "00".
  if (value < 10) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace ts
