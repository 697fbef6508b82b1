#include "platform/ui/steering_wheel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace ts {

namespace {

// Closer than this to the centre the pointer's direction jumps about, so such
// moves do not turn the wheel.
constexpr float kDeadRadius = 2;

float DirectionDegrees(Vec2 fromCentre) {
  return std::atan2(fromCentre.y, fromCentre.x) * kRadToDeg;
}

// The object's rectangle in canvas pixels, resolved from the canvas down.
bool ResolveRect(const SceneObject& object, Rect& out) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    out = {0, 0, canvas->referenceWidth, canvas->referenceHeight};
    return true;
  }
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!object.Parent()) return false;
  Rect parent;
  if (!ResolveRect(*object.Parent(), parent)) return false;
  out = rect ? rect->Resolve(parent) : parent;
  return true;
}

}  // namespace

Vec2 SteeringWheel::Centre() const {
  Rect r;
  if (!ResolveRect(Object(), r)) return {};
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool SteeringWheel::Contains(Vec2 p) const {
  Rect r;
  // Without a layout there is nothing to miss.
  if (!ResolveRect(Object(), r)) return true;
  return r.Contains(p);
}

bool SteeringWheel::PointerDown(Vec2 screenPos) {
  if (!IsActiveAndEnabled() || !Contains(screenPos)) return false;
  held_ = true;
  lastPointer_ = DirectionDegrees(screenPos - Centre());
  return true;
}

void SteeringWheel::PointerDrag(Vec2 screenPos) {
  if (!held_) return;
  Vec2 d = screenPos - Centre();
  if (std::hypot(d.x, d.y) < kDeadRadius) return;
  float now = DirectionDegrees(d);
  float turned = now - lastPointer_;
  // Across the -180/180 seam the short way round is the real movement.
  if (turned > 180) turned -= 360;
  if (turned < -180) turned += 360;
  lastPointer_ = now;
  // Counter-clockwise on screen (y up) is a positive direction change, and
  // steers left.
  angle_ = std::clamp(angle_ - turned, -maximumSteeringAngle, maximumSteeringAngle);
  ShowAngle();
}

void SteeringWheel::ShowAngle() {
  if (Image* image = Object().GetComponent<Image>()) image->rotation = angle_;
}

void SteeringWheel::PointerUp() { held_ = false; }

float SteeringWheel::Value() const {
  if (maximumSteeringAngle <= 0) return 0;
  return std::clamp(angle_ / maximumSteeringAngle, -1.0f, 1.0f);
}

void SteeringWheel::TurnTowards(float value) {
  turned_ = true;
  turnTo_ = std::clamp(value, -1.0f, 1.0f);
}

void SteeringWheel::OnFrame() {
  const bool turned = std::exchange(turned_, false);
  if (held_) return;
  // The wheel is part of the interface: it turns and springs back on real time.
  const float target = turned ? turnTo_ * maximumSteeringAngle : 0;
  const float step = (turned ? turnSpeed : returnSpeed) * Time().UnscaledDelta();
  angle_ = angle_ < target ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
  ShowAngle();
}

void SteeringWheel::OnDisable() {
  held_ = false;
  turned_ = false;
}

}  // namespace ts
