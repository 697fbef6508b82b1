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
  Begin(maxSeconds);
  while (!Tick()) {
  }
  return succeeded_;
}

void ScriptedDriver::Begin(double maxSeconds) {
  maxSeconds_ = maxSeconds;
  phase_ = Phase::Start;
  succeeded_ = false;
  leg_ = 0;
  shunt_ = 0;
}

bool ScriptedDriver::Tick() {
  const long long before = steps_;
  while (phase_ != Phase::Over && steps_ == before) Advance();
  return phase_ == Phase::Over;
}

void ScriptedDriver::Finish(bool succeeded) {
  succeeded_ = succeeded;
  phase_ = Phase::Over;
}

void ScriptedDriver::Advance() {
  // Crooked in the place: pull out along its middle line and go in again,
  // as a player straightening up does. Between vehicles parked in line
  // there is only the spot's own length to shunt in.
  const Point c = plan_.Goal(), f = plan_.GoalHeading();
  const bool backIn = !plan_.Legs().empty() && plan_.Legs().back().reverse;
  // Along the place's middle line, wherever the vehicle stands beside it.
  auto onLine = [&] { return c + f * Dot(Flat(vehicle_.WorldPosition()) - c, f); };
  switch (phase_) {
    case Phase::Start:
      if (!plan_.Ok()) return Finish(Fail(plan_.Error()));
      phase_ = Phase::NextLeg;
      return;
    case Phase::NextLeg: {
      if (leg_ >= plan_.Legs().size()) {
        phase_ = Phase::AfterLegs;
        return;
      }
      Leg leg = plan_.Legs()[leg_];
      if (leg.fromHere) leg.path.front() = Reference(leg);
      return StartFollow(std::move(leg), Phase::LegFollowed);
    }
    case Phase::Follow:
      switch (FollowOnce()) {
        case Followed::Driving:
          return;
        case Followed::Done:
          phase_ = then_;
          return;
        case Followed::Failed:
          return Finish(false);
      }
      return;
    case Phase::LegFollowed:
      if (Stopped()) return Finish(true);
      ++leg_;
      return StartHold(0.6, Phase::NextLeg);
    case Phase::Hold:
      if (holdFrames_ > 0) {
        --holdFrames_;
        Step(0, 0, 0, 1, false);
      } else {
        phase_ = then_;
      }
      return;
    case Phase::AfterLegs:
      if (plan_.Kind() == Manoeuvre::Finish) return Finish(true);
      shunt_ = 0;
      phase_ = Phase::ShuntCheck;
      return;
    case Phase::ShuntCheck: {
      if (shunt_ >= 3 || !Crooked() || Stopped()) return Finish(true);
      const float reach = plan_.Kind() == Manoeuvre::Parallel
                              ? std::max(0.6f, (plan_.GoalLength() - v_.length) * 0.5f)
                              : plan_.GoalLength() * 0.5f + v_.length;
      const Point out = c + f * ((backIn ? 1.0f : -1.0f) * reach);
      trace_ += Where("straightening up") + "\n";
      return StartFollow({{onLine(), out}, !backIn}, Phase::ShuntOutDone);
    }
    case Phase::ShuntOutDone:
      return StartHold(0.4, Phase::ShuntBack);
    case Phase::ShuntBack:
      return StartFollow({{onLine(), c}, backIn}, Phase::ShuntInDone);
    case Phase::ShuntInDone:
      return StartHold(0.4, Phase::ShuntNext);
    case Phase::ShuntNext:
      ++shunt_;
      phase_ = Phase::ShuntCheck;
      return;
    case Phase::Over:
      return;
  }
}

void ScriptedDriver::StartHold(double seconds, Phase then) {
  holdFrames_ = 0;
  for (double t = 0; t < seconds; t += Engine::kFrameSeconds) ++holdFrames_;
  then_ = then;
  phase_ = Phase::Hold;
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
  ++steps_;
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

// Past the end the path runs on the way its last segment points, so the
// vehicle keeps lining up with it as it stops instead of turning to its end.
Point ScriptedDriver::PointAt(float s) const {
  const Following& f = follow_;
  const std::vector<Point>& path = f.leg.path;
  if (s > f.total) return f.last + f.lastDir * (s - f.total);
  s = std::clamp(s, 0.0f, f.total);
  size_t k = 1;
  while (k + 1 < path.size() && f.at[k] < s) ++k;
  const float span = std::max(f.at[k] - f.at[k - 1], 1e-4f);
  return path[k - 1] + (path[k] - path[k - 1]) * ((s - f.at[k - 1]) / span);
}

void ScriptedDriver::StartFollow(Leg leg, Phase then) {
  then_ = then;
  if (leg.path.size() < 2) {
    phase_ = then;
    return;
  }
  Following f;
  f.leg = std::move(leg);
  const std::vector<Point>& path = f.leg.path;
  f.at = {0};
  for (size_t k = 1; k < path.size(); ++k)
    f.at.push_back(f.at.back() + Length(path[k] - path[k - 1]));
  f.total = f.at.back();
  f.last = path.back();
  f.lastDir = Normalised(f.last - path[path.size() - 2]);
  auto* car = vehicle_.GetComponent<VehicleController>();
  if (!car) return Finish(Fail("no vehicle controller on " + vehicle_.Name()));
  f.lookAhead = std::max(3.0f, v_.wheelBase * 1.2f);
  f.maxSteer = car->tuning.maxSteerDegrees * kDegToRad;
  f.cruise = f.leg.reverse ? 5.0f : 9.0f;
  follow_ = std::move(f);
  phase_ = Phase::Follow;
}

ScriptedDriver::Followed ScriptedDriver::FollowOnce() {
  Following& f = follow_;
  const Leg& leg = f.leg;
  if (seconds_ >= maxSeconds_) return Fail(Where("out of time")), Followed::Failed;
  // Won (or lost) on the way: the level has stopped the vehicle.
  if (Stopped()) return Followed::Done;
  auto* car = vehicle_.GetComponent<VehicleController>();
  const Point here = Reference(leg);
  // Progress only moves on along the path, a little at a time.
  float best = f.progress, bestDistance = 1e9f;
  for (float s = f.progress; s <= std::min(f.total, f.progress + 4.0f); s += 0.05f) {
    const float d = Length(PointAt(s) - here);
    if (d < bestDistance) bestDistance = d, best = s;
  }
  f.progress = best;
  const float left = f.total - f.progress;
  // A leg ends once the vehicle is level with its end, so a small sideways
  // error still stops it.
  const float toGo = Dot(f.last - here, f.lastDir);
  // Only on the last segment: a start that lies beyond the place along
  // that segment's direction (a place facing back past the start) is not
  // the end of the leg.
  const bool onLast = leg.path.size() < 3 || f.progress >= f.at[f.at.size() - 2];
  if (onLast && toGo < 0.1f) return Followed::Done;

  const Point target = PointAt(f.progress + f.lookAhead);
  const Point fwd = Flat(vehicle_.Forward()), right = RightOf(fwd);
  const Point d = target - here;
  const float lx = Dot(d, right), ld2 = std::max(Dot(d, d), 0.5f);
  // Backing up, steering right still swings the rear towards the right:
  // the same sign both ways.
  const float steer = std::clamp(std::atan(2 * lx * v_.wheelBase / ld2) / f.maxSteer, -1.0f, 1.0f);

  const float speed = std::fabs(car->SpeedKmh());
  const float wanted = std::clamp(std::min(toGo, left) * 3.0f, 2.5f, f.cruise);
  const float pedal = speed < wanted ? 1.0f : 0.0f;
  const float hand = speed > wanted + 2 ? 0.5f : 0.0f;
  if (leg.reverse)
    Step(steer, 0, -pedal, hand, true);
  else
    Step(steer, pedal, 0, hand, false);

  f.stuck = speed < 0.3f ? f.stuck + Engine::kFrameSeconds : 0;
  if (f.stuck > 3) return Fail(Where("stuck")), Followed::Failed;
  return Followed::Driving;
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
