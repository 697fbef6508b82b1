#pragma once
// A small bot that parks a vehicle the way a careful player would: it plans a
// route round the layout's obstacles to a point in line with the place, lines
// up, and drives (or, for a reverse level, backs) straight in, holding the
// drive values on the vehicle before every frame as the driving input does.

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/level_layout.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts::bot {

struct Point {
  float x = 0, z = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.z - b.z}; }
inline Point operator*(Point a, float s) { return {a.x * s, a.z * s}; }
inline float Dot(Point a, Point b) { return a.x * b.x + a.z * b.z; }
inline float Length(Point a) { return std::sqrt(Dot(a, a)); }
inline Point Flat(Vec3 v) { return {v.x, v.z}; }
inline Point Heading(float yawDegrees) {
  Vec3 f = Quat::Yaw(yawDegrees).Rotate({0, 0, 1});
  return {f.x, f.z};
}

// Ground cells that a vehicle's centre may not cross: every obstacle's
// footprint grown by `clearance`.
class Occupancy {
 public:
  Occupancy(const LevelLayout& layout, float clearance, float cell = 0.5f)
      : cell_(cell),
        half_(layout.groundSize * 0.5f - 1),
        n_(static_cast<int>(2 * half_ / cell) + 1) {
    blocked_.assign(static_cast<size_t>(n_ * n_), false);
    for (const Obstacle& o : layout.obstacles) {
      Point c = Flat(o.pose.position), f = Heading(o.pose.yaw), r{f.z, -f.x};
      const float hx = o.size.x * 0.5f + clearance, hz = o.size.z * 0.5f + clearance;
      for (int i = 0; i < n_; ++i)
        for (int j = 0; j < n_; ++j) {
          Point d = At(i, j) - c;
          if (std::fabs(Dot(d, r)) <= hx && std::fabs(Dot(d, f)) <= hz)
            blocked_[Index(i, j)] = true;
        }
    }
  }

  bool Free(Point p) const {
    int i = Cell(p.x), j = Cell(p.z);
    return Inside(i, j) && !blocked_[Index(i, j)];
  }
  bool LineFree(Point a, Point b) const {
    const int steps = static_cast<int>(Length(b - a) / (cell_ * 0.5f)) + 1;
    for (int s = 0; s <= steps; ++s)
      if (!Free(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)))) return false;
    return true;
  }

  // Shortest 8-connected route over free cells, pulled tight; empty when none.
  std::vector<Point> Route(Point from, Point to) const {
    const int start = Index(Cell(from.x), Cell(from.z)), goal = Index(Cell(to.x), Cell(to.z));
    std::vector<float> cost(blocked_.size(), 1e30f);
    std::vector<int> previous(blocked_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto estimate = [&](int k) { return Length(At(k % n_, k / n_) - to); };
    cost[static_cast<size_t>(start)] = 0;
    open.push({estimate(start), start});
    while (!open.empty()) {
      auto [f, k] = open.top();
      open.pop();
      if (k == goal) break;
      const int i = k % n_, j = k / n_;
      for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) {
          const int ni = i + di, nj = j + dj;
          if ((di == 0 && dj == 0) || !Inside(ni, nj)) continue;
          const int nk = Index(ni, nj);
          if (blocked_[static_cast<size_t>(nk)] && nk != goal) continue;
          const float c =
              cost[static_cast<size_t>(k)] + cell_ * ((di != 0 && dj != 0) ? 1.4142f : 1.0f);
          if (c < cost[static_cast<size_t>(nk)]) {
            cost[static_cast<size_t>(nk)] = c;
            previous[static_cast<size_t>(nk)] = k;
            open.push({c + estimate(nk), nk});
          }
        }
    }
    if (previous[static_cast<size_t>(goal)] < 0 && goal != start) return {};
    std::vector<Point> cells;
    for (int k = goal; k >= 0; k = previous[static_cast<size_t>(k)])
      cells.push_back(At(k % n_, k / n_));
    std::reverse(cells.begin(), cells.end());
    cells.front() = from;
    cells.back() = to;
    std::vector<Point> tight{from};
    for (size_t k = 1; k < cells.size(); ++k)
      if (!LineFree(tight.back(), cells[k])) tight.push_back(cells[k - 1]);
    tight.push_back(to);
    return tight;
  }

 private:
  int Cell(float v) const { return static_cast<int>(std::lround((v + half_) / cell_)); }
  Point At(int i, int j) const { return {i * cell_ - half_, j * cell_ - half_}; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < n_ && j < n_; }
  int Index(int i, int j) const { return j * n_ + i; }

  float cell_, half_;
  int n_;
  std::vector<bool> blocked_;
};

struct Leg {
  std::vector<Point> path;
  bool reverse = false;
  bool fromHere = false;  // starts where the last leg stopped, not at path[0]
};

class ScriptedDriver {
 public:
  ScriptedDriver(Engine& engine, SceneObject& vehicle, const LevelLayout& layout,
                 const VehicleTemplate& v)
      : engine_(engine), vehicle_(vehicle), layout_(layout), v_(v) {}

  // The legs from the vehicle's pose now to the middle of the place.
  bool Plan() {
    legs_.clear();
    const Point c = Flat(layout_.place.pose.position), f = Heading(layout_.place.pose.yaw);
    const Point here = Flat(vehicle_.WorldPosition()), heading = Flat(vehicle_.Forward());
    const float halfLength = v_.length * 0.5f;
    // The wide margin keeps the whole body off the obstacles on the route;
    // the line into the place only needs the body to fit between its sides.
    Occupancy roads(layout_, v_.width * 0.5f + 0.8f);
    Occupancy entry(layout_, v_.width * 0.5f + 0.15f);
    const float lineUp = std::max(6.0f, v_.wheelBase * 2.5f);
    const float out = layout_.place.length * 0.5f + 1.0f;

    if (layout_.reverse) {
      // Already standing in line, facing the way the place faces: back in.
      Point d = here - c;
      const float side = d.x * f.z - d.z * f.x;
      if (Dot(d, f) > out && std::fabs(side) < 0.6f && Dot(heading, f) > 0.98f &&
          entry.LineFree(here, c)) {
        legs_.push_back({{here, c}, true});
        return true;
      }
      // Otherwise pull up beyond the place's mouth, then back round into line
      // and down into the place, as a player reversing into a bay does.
      const Point mouth = c + f * (out + halfLength), beyond = mouth + f * lineUp;
      if (!entry.LineFree(c, beyond)) return Fail("no straight line backwards into the place");
      std::vector<Point> route = roads.Route(here, beyond);
      if (route.empty()) return Fail("no route to the place's mouth");
      legs_.push_back({route, false});
      legs_.push_back({{beyond, mouth, c}, true, true});
      return true;
    }
    const Point near = c - f * (out + halfLength), far = near - f * lineUp;
    if (!entry.LineFree(far, c)) return Fail("no straight line into the place");
    std::vector<Point> route = roads.Route(here, far);
    if (route.empty()) return Fail("no route to the line into the place");
    route.push_back(c);
    legs_.push_back({route, false});
    return true;
  }

  // Drives every leg and stops with the hand brake on; false when it ran out
  // of time or got stuck.
  bool Drive(double maxSeconds = 100) {
    double t = 0;
    for (Leg leg : legs_) {
      if (leg.fromHere) leg.path.front() = Flat(vehicle_.WorldPosition());
      if (!Follow(leg, maxSeconds, t)) return false;
      Hold(0.6);
    }
    // Crooked in the place: pull out along its middle line and go in again,
    // as a player straightening up does.
    const Point c = Flat(layout_.place.pose.position), f = Heading(layout_.place.pose.yaw);
    const bool backIn = legs_.back().reverse;
    for (int shunt = 0; shunt < 3 && Crooked(c, f); ++shunt) {
      const Point out =
          c + f * ((backIn ? 1.0f : -1.0f) * (layout_.place.length * 0.5f + v_.length));
      trace_ += Where("straightening up");
      if (!Follow({{Flat(vehicle_.WorldPosition()), out}, !backIn}, maxSeconds, t)) return false;
      Hold(0.4);
      if (!Follow({{Flat(vehicle_.WorldPosition()), c}, backIn}, maxSeconds, t)) return false;
      Hold(0.4);
    }
    return true;
  }

  void Hold(double seconds) {
    for (double t = 0; t < seconds; t += Engine::kFrameSeconds) Step(0, 0, 0, 1, false);
  }

  const std::string& Trace() const { return trace_; }
  const std::vector<Leg>& Legs() const { return legs_; }

 private:
  bool Fail(const std::string& why) {
    trace_ += why + "\n";
    return false;
  }

  void Step(float steer, float throttle, float foot, float hand, bool reverse) {
    if (VehicleController* car = vehicle_.GetComponent<VehicleController>())
      car->Drive(steer, throttle, foot, hand, reverse);
    engine_.Frame();
  }

  bool Follow(const Leg& leg, double maxSeconds, double& t) {
    std::vector<float> at{0};  // arc length at each vertex
    for (size_t k = 1; k < leg.path.size(); ++k)
      at.push_back(at.back() + Length(leg.path[k] - leg.path[k - 1]));
    const float total = at.back();
    auto pointAt = [&](float s) {
      s = std::clamp(s, 0.0f, total);
      size_t k = 1;
      while (k + 1 < leg.path.size() && at[k] < s) ++k;
      const float span = std::max(at[k] - at[k - 1], 1e-4f);
      return leg.path[k - 1] + (leg.path[k] - leg.path[k - 1]) * ((s - at[k - 1]) / span);
    };
    auto* car = vehicle_.GetComponent<VehicleController>();
    const float lookAhead = std::max(3.0f, v_.wheelBase * 1.2f);
    const float maxSteer = car->tuning.maxSteerDegrees * kDegToRad;
    const float cruise = leg.reverse ? 5.0f : 9.0f;
    float progress = 0, stuck = 0;
    for (; t < maxSeconds; t += Engine::kFrameSeconds) {
      // Won (or lost) on the way: the level has stopped the vehicle.
      if (const RigidBody* body = vehicle_.GetComponent<RigidBody>(); body && body->IsKinematic())
        return true;
      const Point here = Flat(vehicle_.WorldPosition());
      // Progress only moves on along the path, a little at a time.
      float best = progress, bestDistance = 1e9f;
      for (float s = progress; s <= std::min(total, progress + 4.0f); s += 0.05f) {
        const float d = Length(pointAt(s) - here);
        if (d < bestDistance) bestDistance = d, best = s;
      }
      progress = best;
      const float left = total - progress;
      // The last leg ends with the vehicle's centre on the place's middle:
      // measured along the last segment so a small sideways error still stops.
      const Point last = leg.path.back(),
                  lastDir = (last - leg.path[leg.path.size() - 2]) *
                            (1.0f / std::max(Length(last - leg.path[leg.path.size() - 2]), 1e-4f));
      const float toGo = Dot(last - here, lastDir);
      // Only on the last segment: a start that lies beyond the place along
      // that segment's direction (a place facing back past the start) is not
      // the end of the leg.
      const bool onLast = leg.path.size() < 3 || progress >= at[at.size() - 2];
      if (onLast && toGo < 0.1f) return true;

      const Point target = pointAt(progress + lookAhead);
      const Point fwd = Flat(vehicle_.Forward()), right{fwd.z, -fwd.x};
      const Point d = target - here;
      const float lx = Dot(d, right), ld2 = std::max(Dot(d, d), 0.5f);
      // Backing up, steering right still swings the rear towards the right:
      // the same sign both ways.
      const float steer =
          std::clamp(std::atan(2 * lx * v_.wheelBase / ld2) / maxSteer, -1.0f, 1.0f);

      const float speed = std::fabs(car->SpeedKmh());
      const float wanted = std::clamp(std::min(toGo, left) * 3.0f, 2.5f, cruise);
      float pedal = speed < wanted ? 1.0f : 0.0f;
      float hand = speed > wanted + 2 ? 0.5f : 0.0f;
      if (leg.reverse)
        Step(steer, 0, -pedal, hand, true);
      else
        Step(steer, pedal, 0, hand, false);

      stuck = speed < 0.3f ? stuck + Engine::kFrameSeconds : 0;
      if (stuck > 3) return Fail(Where("stuck"));
    }
    return Fail(Where("out of time"));
  }

  bool Crooked(Point c, Point f) const {
    const Point d = Flat(vehicle_.WorldPosition()) - c;
    return std::fabs(d.x * f.z - d.z * f.x) > 0.3f ||
           Dot(Flat(vehicle_.Forward()), f) < std::cos(4 * kDegToRad);
  }

  std::string Where(const char* what) const {
    std::ostringstream o;
    const Vec3 p = vehicle_.WorldPosition();
    o << what << " at (" << p.x << ", " << p.z << ") heading "
      << vehicle_.WorldRotation().YawDegrees() << "\n";
    return o.str();
  }

  Engine& engine_;
  SceneObject& vehicle_;
  const LevelLayout& layout_;
  const VehicleTemplate& v_;
  std::vector<Leg> legs_;
  std::string trace_;
};

}  // namespace ts::bot
