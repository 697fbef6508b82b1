#include "platform/render/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace ts {

namespace {

// The rotation that looks from `from` to `to` with y up (z forward).
Quat LookRotation(Vec3 from, Vec3 to) {
  Vec3 d = Normalized(to - from);
  if (Length(d) < 1e-6f) return {};
  float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kRadToDeg;
  return Quat::Euler(pitch, yaw, 0);
}

Quat Slerp(Quat a, Quat b, float t) {
  float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (d < 0) {
    b = {-b.w, -b.x, -b.y, -b.z};
    d = -d;
  }
  // Nearly the same: a normalised blend is exact enough.
  Quat q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
         a.z + (b.z - a.z) * t};
  return q.Normalized();
}

}  // namespace

void FollowCamera::Drag(float dx, float dy) {
  yaw_ += dx * degreesPerPixel;
  yaw_ = std::fmod(yaw_, 360.0f);
  float basePitch = std::atan2(height - lookHeight, std::max(distance, 0.01f)) * kRadToDeg;
  pitchAdd_ =
      std::clamp(pitchAdd_ + dy * degreesPerPixel, minPitch - basePitch, maxPitch - basePitch);
}

SceneObject* FollowCamera::Target() {
  if (!target) target = GetScene().FindWithTag("Player");
  return target.Get();
}

float FollowCamera::Fit(SceneObject& t) {
  if (!fitToTarget) return 1;
  if (fitFor_ == &t) return fit_;
  // The target's length along its heading, from what is drawn of it.
  std::vector<MeshRenderer*> parts;
  t.GetComponentsInChildren(parts, true);
  const Vec3 origin = t.WorldPosition();
  const Vec3 forward = t.Forward();
  float reach = 0;
  for (MeshRenderer* r : parts) {
    float along = std::fabs(Dot(r->Object().WorldPosition() - origin, forward));
    reach = std::max(reach, along + r->mesh.size.z * 0.5f * r->Object().WorldScale().z);
  }
  fitFor_ = &t;
  fit_ = std::max(1.0f, 2 * reach / std::max(fitLength, 0.1f));
  return fit_;
}

void FollowCamera::Desired(SceneObject& t, Vec3& position, Quat& rotation) {
  const float fit = Fit(t);
  const float dist = distance * fit, rise = height * fit, look = lookHeight * fit;
  Vec3 focus = t.WorldPosition() + Vec3{0, look, 0};
  float heading = t.WorldRotation().YawDegrees();
  if (topView) {
    position = t.WorldPosition() + Vec3{0, topHeight * fit, 0};
    // Looking down, with the vehicle's forward at the top of the screen.
    rotation = Quat::Euler(90, heading, 0);
    return;
  }
  float basePitch = std::atan2(rise - look, std::max(dist, 0.01f)) * kRadToDeg;
  float pitch = (basePitch + pitchAdd_) * kDegToRad;
  float range = std::sqrt(dist * dist + (rise - look) * (rise - look));
  float yaw = (heading + yaw_) * kDegToRad;
  Vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  position = focus + back * range;
  rotation = LookRotation(position, focus);
}

void FollowCamera::Snap() {
  SceneObject* t = Target();
  if (!t) return;
  Vec3 p;
  Quat q;
  Desired(*t, p, q);
  Object().SetWorldPose(p, q);
  placed_ = true;
}

void FollowCamera::OnStart() { Snap(); }

void FollowCamera::OnFrame() {
  SceneObject* t = Target();
  if (!t) return;
  if (!placed_ || smoothing <= 0) {
    Snap();
    return;
  }
  Vec3 p;
  Quat q;
  Desired(*t, p, q);
  float k = 1 - std::exp(-smoothing * Time().UnscaledDelta());
  Object().SetWorldPose(Lerp(Object().WorldPosition(), p, k),
                        Slerp(Object().WorldRotation(), q, k));
}

}  // namespace ts
