/*
 * Waking creates a fixed set of hidden stripes; each frame then either hides them all or lays them
 * along the path the vehicle would follow at its present steering angle. The frame step gets the
 * vehicle from the parking aid settings, picks a direction from gear and speed, and turns points
 * of the vehicle's frame into world points through PathPoint. It finds stripes by index, so the
 * left line must be created before the right.
 */
#include "vehicle/guide_lines.h"

#include <cmath>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/car_input.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {

namespace {

constexpr float kLineWidth = 0.09f;
constexpr float kAboveGround = 0.03f;  // over the asphalt and the place's marking

SceneObject& Stripe(SceneObject& parent, const std::string& name) {
  SceneObject& o = parent.AddChild(name);
  auto& r = o.AddComponent<MeshRenderer>();
  // The footprint is one by one, so Lay can use the scale directly as width and length.
  r.mesh = {MeshShape::Box, {1, 0.01f, 1}};
  r.unlit = true;
  r.castShadow = false;
  o.SetActive(false);
  return o;
}

// Lays a stripe on the ground from `a` to `b`, `width` across.
void Lay(SceneObject& stripe, Vec3 a, Vec3 b, float width, const MaterialRef& colour) {
  const Vec3 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // Yaw 0 points along z, so x goes first into atan2: a stripe running along positive x gets 90
  // degrees. The box is centred on its origin, hence the midpoint.
  stripe.SetWorldPose((a + b) * 0.5f, Quat::Yaw(std::atan2(d.x, d.z) * kRadToDeg));
  stripe.SetLocalScale({width, 1, std::max(length, 0.01f)});
  // Stripes are laid again every frame, so the material is set only when the colour differs.
  if (auto* r = stripe.GetComponent<MeshRenderer>(); r && r->material != colour)
    r->SetMaterial(colour);
  stripe.SetActive(true);
}

}  // namespace

Vec3 GuideLines::PathPoint(Vec3 point, float wheelBase, float steerDegrees, float travel) {
  const float steer = steerDegrees * kDegToRad;
  // Close to straight ahead the tangent nears zero and the radius grows without bound. Below
  // 0.0001 radians, about 0.006 degrees, the path is taken as a straight line.
  if (std::fabs(steer) < 1e-4f) return point + Vec3{0, 0, travel};
  // The vehicle turns about a point level with its rear axle, out to the
  // side it steers to; the middle of that axle runs round it at `radius`.
  const float radius = wheelBase / std::tan(steer);
  const Vec3 centre{radius, point.y, -wheelBase * 0.5f};
  // With a wheelbase of 2.6 and 45 degrees of steering the radius is 2.6, so 1.3 of travel turns
  // the vehicle 0.5 radians, about 29 degrees. Steering left makes the radius negative, which
  // moves the centre to the left and flips the turn without a separate case.
  const float turned = travel / radius;  // radians, positive turning right
  return centre + Quat::Yaw(turned * kRadToDeg).Rotate(point - centre);
}

void GuideLines::OnWake() {
  if (!nearColour) nearColour = MakeMaterial("guide near", {0.95f, 0.2f, 0.15f, 1});
  if (!middleColour) middleColour = MakeMaterial("guide middle", {1, 0.85f, 0.1f, 1});
  if (!farColour) farColour = MakeMaterial("guide far", {0.25f, 0.9f, 0.35f, 1});
  // A second wake must not add another set of stripes.
  if (!segments_.empty()) return;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < kSegments; ++i)
      segments_.push_back(Stripe(Object(), (side == 0 ? "Left " : "Right ") + std::to_string(i)));
  for (int i = 0; i < kBars; ++i) bars_.push_back(Stripe(Object(), "Bar " + std::to_string(i)));
}

// Leaves ends_ at the values last laid, so Shows() tells whether they are current.
void GuideLines::Hide() {
  showing_ = Showing::None;
  for (auto& s : segments_)
    if (s && s->ActiveSelf()) s->SetActive(false);
  for (auto& b : bars_)
    if (b && b->ActiveSelf()) b->SetActive(false);
}

void GuideLines::OnFrame() {
  VehicleController* car =
      ParkingAidSettings::Helped(*this, vehicle, ParkingAid::GuideLines, firstLevel);
  if (!car) {
    Hide();
    return;
  }
  SceneObject* v = vehicle.Get();
  // Behind whenever the reverse gear is in; ahead while creeping forwards.
  const bool reverse = CarInput::instance && CarInput::instance->ReverseGear;
  const float speed = car->SpeedKmh();
  // A vehicle at rest shows no lines ahead until the throttle is applied; they then appear before
  // it has picked up speed.
  const bool creeping = speed < slowKmh && (speed > 0.3f || car->Throttle() > 0);
  if (!reverse && !creeping) {
    Hide();
    return;
  }
  showing_ = reverse ? Showing::Behind : Showing::Ahead;

  const VehicleTuning& t = car->tuning;
  const std::vector<WheelState>& wheels = car->Wheels();
  const float steer =
      wheels.size() >= 2 ? (wheels[0].steerDegrees + wheels[1].steerDegrees) * 0.5f : 0.0f;
  // A vehicle 4 long with no reach set gets 1.5 + 2 = 3.5, negated in reverse so that PathPoint
  // rolls backwards.
  const float along = (reach > 0 ? reach : 1.5f + 0.5f * t.length) * (reverse ? -1.0f : 1.0f);
  const float endZ = t.length * 0.5f * (reverse ? -1.0f : 1.0f);
  // Laid on the ground under the vehicle, turned with its heading only.
  const Quat heading = Quat::Yaw(v->WorldRotation().YawDegrees());
  const Vec3 origin = v->WorldPosition() + Vec3{0, kAboveGround, 0};
  auto world = [&](float x, int step) {
    const float travel = along * static_cast<float>(step) / kSegments;
    return origin + heading.Rotate(PathPoint({x, 0, endZ}, t.wheelBase, steer, travel));
  };
  for (int side = 0; side < 2; ++side) {
    const float x = t.width * (side == 0 ? -0.5f : 0.5f);
    for (int i = 0; i < kSegments; ++i) {
      // Whole-number test for thirds: of 12 segments, 0 to 3 are near, 4 to 7 middle and 8 to 11
      // far.
      const MaterialRef& colour = i * 3 < kSegments       ? nearColour
                                  : i * 3 < 2 * kSegments ? middleColour
                                                          : farColour;
      if (SceneObject* s = segments_[static_cast<size_t>(side * kSegments + i)].Get())
        Lay(*s, world(x, i), world(x, i + 1), kLineWidth, colour);
    }
    ends_[side] = world(x, kSegments);
  }
  const MaterialRef* colours[kBars] = {&nearColour, &middleColour, &farColour};
  for (int b = 0; b < kBars; ++b) {
    // Gives steps 4, 8 and 12, where the colours end. Multiplying before dividing keeps the
    // whole-number result exact.
    const int step = kSegments * (b + 1) / kBars;
    if (SceneObject* bar = bars_[static_cast<size_t>(b)].Get())
      Lay(*bar, world(-t.width * 0.5f, step), world(t.width * 0.5f, step), kLineWidth * 1.4f,
          *colours[b]);
  }
}

}  // namespace ts
