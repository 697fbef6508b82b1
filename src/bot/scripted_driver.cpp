#include "bot/scripted_driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts::bot {

namespace {
constexpr double kSampleSeconds = 0.25;
}

ScriptedDriver::ScriptedDriver(Engine& engine, SceneObject& vehicle, const LevelPlan& plan,
                               const VehicleTemplate& v)
    : engine_(engine), vehicle_(vehicle), plan_(plan), v_(v) {}

bool ScriptedDriver::Drive(double maxSeconds) {
  if (!plan_.Ok()) return Fail(plan_.Error());
  for (Leg leg : plan_.Legs()) {
    if (leg.fromHere) leg.path.front() = Reference(leg);
    if (!Follow(leg, maxSeconds)) return false;
    if (Stopped()) return true;
    Hold(0.6);
  }
  if (plan_.Kind() == Manoeuvre::Finish) return true;
  // Crooked in the place: pull out along its middle line and go in again,
  // as a player straightening up does. Between vehicles parked in line
  // there is only the spot's own length to shunt in.
  const Point c = plan_.Goal(), f = plan_.GoalHeading();
  const bool backIn = plan_.Legs().back().reverse;
  const float reach = plan_.Kind() == Manoeuvre::Parallel
                          ? std::max(0.6f, (plan_.GoalLength() - v_.length) * 0.5f)
                          : plan_.GoalLength() * 0.5f + v_.length;
  for (int shunt = 0; shunt < 3 && Crooked() && !Stopped(); ++shunt) {
    // Along the place's middle line, wherever the vehicle stands beside it.
    const Point out = c + f * ((backIn ? 1.0f : -1.0f) * reach);
    auto onLine = [&] { return c + f * Dot(Flat(vehicle_.WorldPosition()) - c, f); };
    trace_ += Where("straightening up") + "\n";
    if (!Follow({{onLine(), out}, !backIn}, maxSeconds)) return false;
    Hold(0.4);
    if (!Follow({{onLine(), c}, backIn}, maxSeconds)) return false;
    Hold(0.4);
  }
  return true;
}

void ScriptedDriver::Hold(double seconds) {
  for (double t = 0; t < seconds; t += Engine::kFrameSeconds) Step(0, 0, 0, 1, false);
}

bool ScriptedDriver::Fail(const std::string& why) {
  trace_ += why + "\n";
  return false;
}

void ScriptedDriver::Step(float steer, float throttle, float foot, float hand, bool reverse) {
  if (auto* car = vehicle_.GetComponent<VehicleController>())
    car->Drive(steer, throttle, foot, hand, reverse);
  engine_.Frame();
  seconds_ += Engine::kFrameSeconds;
  if (seconds_ - sampled_ >= kSampleSeconds) {
    path_.push_back(Flat(vehicle_.WorldPosition()));
    sampled_ = seconds_;
  }
}

bool ScriptedDriver::Stopped() const {
  const RigidBody* body = vehicle_.GetComponent<RigidBody>();
  return body && body->IsKinematic();
}

bool ScriptedDriver::Follow(const Leg& leg, double maxSeconds) {
  if (leg.path.size() < 2) return true;
  std::vector<float> at{0};  // arc length at each vertex
  for (size_t k = 1; k < leg.path.size(); ++k)
    at.push_back(at.back() + Length(leg.path[k] - leg.path[k - 1]));
  const float total = at.back();
  // Past the end the path runs on the way its last segment points, so the
  // vehicle keeps lining up with it as it stops instead of turning to its end.
  const Point last = leg.path.back();
  const Point lastDir = Normalised(last - leg.path[leg.path.size() - 2]);
  auto pointAt = [&](float s) {
    if (s > total) return last + lastDir * (s - total);
    s = std::clamp(s, 0.0f, total);
    size_t k = 1;
    while (k + 1 < leg.path.size() && at[k] < s) ++k;
    const float span = std::max(at[k] - at[k - 1], 1e-4f);
    return leg.path[k - 1] + (leg.path[k] - leg.path[k - 1]) * ((s - at[k - 1]) / span);
  };
  auto* car = vehicle_.GetComponent<VehicleController>();
  if (!car) return Fail("no vehicle controller on " + vehicle_.Name());
  const float lookAhead = std::max(3.0f, v_.wheelBase * 1.2f);
  const float maxSteer = car->tuning.maxSteerDegrees * kDegToRad;
  const float cruise = leg.reverse ? 5.0f : 9.0f;
  // A leg ends once the vehicle is level with its end, so a small sideways
  // error still stops it.
  float progress = 0, stuck = 0;
  for (; seconds_ < maxSeconds;) {
    // Won (or lost) on the way: the level has stopped the vehicle.
    if (Stopped()) return true;
    const Point here = Reference(leg);
    // Progress only moves on along the path, a little at a time.
    float best = progress, bestDistance = 1e9f;
    for (float s = progress; s <= std::min(total, progress + 4.0f); s += 0.05f) {
      const float d = Length(pointAt(s) - here);
      if (d < bestDistance) bestDistance = d, best = s;
    }
    progress = best;
    const float left = total - progress;
    const float toGo = Dot(last - here, lastDir);
    // Only on the last segment: a start that lies beyond the place along
    // that segment's direction (a place facing back past the start) is not
    // the end of the leg.
    const bool onLast = leg.path.size() < 3 || progress >= at[at.size() - 2];
    if (onLast && toGo < 0.1f) return true;

    const Point target = pointAt(progress + lookAhead);
    const Point fwd = Flat(vehicle_.Forward()), right = RightOf(fwd);
    const Point d = target - here;
    const float lx = Dot(d, right), ld2 = std::max(Dot(d, d), 0.5f);
    // Backing up, steering right still swings the rear towards the right:
    // the same sign both ways.
    const float steer = std::clamp(std::atan(2 * lx * v_.wheelBase / ld2) / maxSteer, -1.0f, 1.0f);

    const float speed = std::fabs(car->SpeedKmh());
    const float wanted = std::clamp(std::min(toGo, left) * 3.0f, 2.5f, cruise);
    const float pedal = speed < wanted ? 1.0f : 0.0f;
    const float hand = speed > wanted + 2 ? 0.5f : 0.0f;
    if (leg.reverse)
      Step(steer, 0, -pedal, hand, true);
    else
      Step(steer, pedal, 0, hand, false);

    stuck = speed < 0.3f ? stuck + Engine::kFrameSeconds : 0;
    if (stuck > 3) return Fail(Where("stuck"));
  }
  return Fail(Where("out of time"));
}

Point ScriptedDriver::Reference(const Leg& leg) const {
  const Point middle = Flat(vehicle_.WorldPosition());
  return leg.rearAxle ? middle - Flat(vehicle_.Forward()) * (v_.wheelBase * 0.5f) : middle;
}

bool ScriptedDriver::Crooked() const {
  const Point c = plan_.Goal(), f = plan_.GoalHeading();
  const Point d = Flat(vehicle_.WorldPosition()) - c;
  return std::fabs(Cross(f, d)) > 0.3f ||
         Dot(Flat(vehicle_.Forward()), f) < std::cos(4 * kDegToRad);
}

std::string ScriptedDriver::Where(const char* what) const {
  std::ostringstream o;
  const Vec3 p = vehicle_.WorldPosition();
  o << what << " at (" << p.x << ", " << p.z << ") heading "
    << vehicle_.WorldRotation().YawDegrees();
  return o.str();
}

}  // namespace ts::bot
