#include "platform/render/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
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

// An angle in degrees brought into -180..180.
float Wrapped(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

// The corners of what is drawn of `o` and below it, each at the top of its part.
void Footprint(SceneObject& o, std::vector<Vec3>& out) {
  std::vector<MeshRenderer*> parts;
  o.GetComponentsInChildren(parts, true);
  for (MeshRenderer* r : parts) {
    const SceneObject& part = r->Object();
    const Vec3 half = r->mesh.size * 0.5f;
    const Vec3 scale = part.WorldScale();
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        out.push_back(part.WorldPosition() +
                      part.WorldRotation().Rotate(
                          {sx * half.x * scale.x, half.y * scale.y, sz * half.z * scale.z}));
  }
  if (parts.empty()) out.push_back(o.WorldPosition());
}

}  // namespace

void FollowCamera::Drag(float dx, float dy) {
  dragging_ = true;
  yaw_ = std::fmod(yaw_ + dx * degreesPerPixel, 360.0f);
  float basePitch = std::atan2(height - lookHeight, std::max(distance, 0.01f)) * kRadToDeg;
  pitchAdd_ =
      std::clamp(pitchAdd_ + dy * degreesPerPixel, minPitch - basePitch, maxPitch - basePitch);
}

void FollowCamera::EndDrag() { dragging_ = false; }

void FollowCamera::Shake(float metres, float seconds) {
  if (seconds <= 0 || metres <= 0) return;
  // A second knock while the first still shakes: the stronger one.
  if (shakeLeft_ > 0 && shakeMetres_ * shakeLeft_ / shakeSeconds_ > metres) return;
  shakeMetres_ = metres;
  shakeSeconds_ = shakeLeft_ = seconds;
}

SceneObject* FollowCamera::Target() {
  if (!target) target = GetScene().FindWithTag("Player");
  return target.Get();
}

const FollowCamera::Size& FollowCamera::SizeOf(SceneObject& t) {
  if (sizeFor_ == &t) return size_;
  size_ = {};
  std::vector<Vec3> corners;
  Footprint(t, corners);
  const Quat toLocal = t.WorldRotation().Inverse();
  for (const Vec3& c : corners) {
    const Vec3 local = toLocal.Rotate(c - t.WorldPosition());
    size_.corners.push_back(local);
    size_.halfLength = std::max(size_.halfLength, std::fabs(local.z));
    size_.top = std::max(size_.top, local.y);
  }
  sizeFor_ = &t;
  return size_;
}

void FollowCamera::DesiredTop(SceneObject& t, Vec3& position, Quat& rotation) {
  const Size& size = SizeOf(t);
  const float fit =
      fitToTarget ? std::max(1.0f, 2 * size.halfLength / std::max(fitLength, 0.1f)) : 1.0f;
  // Looking down, with the vehicle's forward at the top of the screen.
  rotation = Quat::Euler(90, t.WorldRotation().YawDegrees(), 0);
  if (frame.empty() && !fitToTarget) {
    position = t.WorldPosition() + Vec3{0, topHeight, 0};
    return;
  }
  // Everything to show, measured across (u) and up (v) the screen.
  const Vec3 origin = t.WorldPosition();
  std::vector<Vec3> points;
  for (const Vec3& c : size.corners) points.push_back(origin + t.WorldRotation().Rotate(c));
  const float reach = frameReach + 4 * size.halfLength;
  for (const Handle<SceneObject>& h : frame) {
    SceneObject* o = h.Get();
    if (!o || !o->ActiveInHierarchy()) continue;
    const Vec3 d = o->WorldPosition() - origin;
    if (std::sqrt(d.x * d.x + d.z * d.z) <= reach) Footprint(*o, points);
  }
  const Vec3 across = rotation.Rotate({1, 0, 0}), up = rotation.Rotate({0, 1, 0});
  float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
  for (const Vec3& p : points) {
    const float u = Dot(p - origin, across), v = Dot(p - origin, up);
    u0 = std::min(u0, u), u1 = std::max(u1, u);
    v0 = std::min(v0, v), v1 = std::max(v1, v);
  }
  // Some of the ground about them as well: where the vehicle is going.
  const float room = frameMargin + 0.6f * size.halfLength * 2;
  float fov = 60, aspect = 16.0f / 9.0f;
  if (const Camera* c = Object().GetComponent<Camera>()) fov = c->fieldOfView, aspect = c->aspect;
  const float tanV = std::tan(std::clamp(fov, 5.0f, 170.0f) * 0.5f * kDegToRad);
  const float tanU = tanV * std::max(aspect, 0.1f);
  const float uc = (u0 + u1) * 0.5f, vc = (v0 + v1) * 0.5f;
  // The eye height above the ground from which every point, at its own
  // height, falls inside the picture with the room round it.
  float high = size.top + 2 * fit;
  for (const Vec3& p : points) {
    const float u = std::fabs(Dot(p - origin, across) - uc) + room;
    const float v = std::fabs(Dot(p - origin, up) - vc) + room;
    high = std::max(high, std::max(u / tanU, v / tanV) + (p.y - origin.y));
  }
  const Vec3 centre = origin + across * uc + up * vc;
  position = {centre.x, origin.y + high, centre.z};
}

void FollowCamera::Desired(SceneObject& t, Vec3& position, Quat& rotation) {
  if (topView) {
    DesiredTop(t, position, rotation);
    return;
  }
  const Size& size = SizeOf(t);
  const float fit =
      fitToTarget ? std::max(1.0f, 2 * size.halfLength / std::max(fitLength, 0.1f)) : 1.0f;
  const float dist = distance * fit, look = lookHeight * fit;
  float rise = height * fit;
  // High enough that the line over the front of the roof meets the ground
  // `aheadInSight` metres past the nose.
  if (fitToTarget && aheadInSight > 0 && size.top > 0)
    rise = std::max(rise, size.top + size.top / aheadInSight * (size.halfLength + dist));
  Vec3 focus = t.WorldPosition() + Vec3{0, look, 0};
  float heading = t.WorldRotation().YawDegrees();
  float basePitch = std::atan2(rise - look, std::max(dist, 0.01f)) * kRadToDeg;
  float pitch = (basePitch + pitchAdd_) * kDegToRad;
  float range = std::sqrt(dist * dist + (rise - look) * (rise - look));
  float yaw = (heading + yaw_) * kDegToRad;
  Vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  position = focus + back * range;
  rotation = LookRotation(position, focus);
  focus_ = focus;
}

bool FollowCamera::KeepInSight(Vec3& position) const {
  if (!sight || topView) return false;
  const Vec3 d = position - focus_;
  const float range = Length(d);
  if (range <= nearest) return false;
  // Looked along a little past the camera, for the room it keeps.
  const float reach = range + sightMargin;
  const float clear = sight(focus_, focus_ + d * (reach / range));
  if (clear >= reach) return false;
  const float keep = std::clamp(clear - sightMargin, nearest, range);
  if (keep >= range) return false;
  position = focus_ + d * (keep / range);
  return true;
}

void FollowCamera::SpringBack(float dt) {
  if (dragging_ || springBack <= 0) return;
  const float k = 1 - std::exp(-springBack * dt);
  yaw_ += Wrapped(restYaw - yaw_) * k;
  pitchAdd_ -= pitchAdd_ * k;
}

Vec3 FollowCamera::ShakeOffset(float dt) {
  if (shakeLeft_ <= 0) return {};
  shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
  shakeClock_ += dt;
  // Two unrelated wobbles across and up the picture, dying away.
  const float strength = shakeMetres_ * shakeLeft_ / shakeSeconds_;
  const float t = shakeClock_ * 2 * kPi;
  return rotation_.Rotate({std::sin(t * 17.0f) * strength, std::sin(t * 23.0f + 1) * strength, 0});
}

void FollowCamera::Snap() {
  SceneObject* t = Target();
  if (!t) return;
  if (!yawSet_) yaw_ = restYaw, yawSet_ = true;
  Desired(*t, position_, rotation_);
  if (KeepInSight(position_)) rotation_ = LookRotation(position_, focus_);
  Object().SetWorldPose(position_, rotation_);
  placed_ = true;
}

void FollowCamera::OnStart() { Snap(); }

void FollowCamera::OnFrame() {
  if (const Camera* c = Object().GetComponent<Camera>(); c && !c->Enabled()) {
    placed_ = false;
    return;
  }
  SceneObject* t = Target();
  if (!t) return;
  const float dt = Time().UnscaledDelta();
  if (!yawSet_) yaw_ = restYaw, yawSet_ = true;
  SpringBack(dt);
  if (!placed_ || smoothing <= 0) {
    Desired(*t, position_, rotation_);
    placed_ = true;
  } else {
    Vec3 p;
    Quat q;
    Desired(*t, p, q);
    // Eases towards the nearest place in sight, so it settles there.
    if (KeepInSight(p)) q = LookRotation(p, focus_);
    float k = 1 - std::exp(-smoothing * dt);
    position_ = Lerp(position_, p, k);
    rotation_ = Slerp(rotation_, q, k);
  }
  // Never behind a wall, not even while easing: in front of it at once.
  if (KeepInSight(position_)) rotation_ = LookRotation(position_, focus_);
  Object().SetWorldPose(position_ + ShakeOffset(dt), rotation_);
}

}  // namespace ts
