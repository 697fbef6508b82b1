#include "bot/level_plan.h"

#include <algorithm>
#include <cmath>

#include "bot/footprint.h"
#include "bot/occupancy.h"

namespace ts::bot {

namespace {

// The wide margin keeps the whole body off the obstacles on the way; the
// line into the place only needs the body to fit between its sides.
constexpr float kRoadMargin = 0.8f;
constexpr float kEntryMargin = 0.15f;

float TurnRadius(const VehicleTemplate& v) {
  return v.wheelBase / std::tan(v.handling.steerDegrees * kDegToRad);
}

float Angle(Point a, Point b) { return std::fabs(std::atan2(Cross(a, b), Dot(a, b))) * kRadToDeg; }

}  // namespace

VehicleEnvelope VehicleEnvelope::Of(const VehicleTemplate& v) {
  return {v.width, v.length, v.wheelBase, TurnRadius(v)};
}

VehicleEnvelope VehicleEnvelope::Of(const std::vector<VehicleTemplate>& vehicles) {
  if (vehicles.empty()) return {};
  VehicleEnvelope e = Of(vehicles.front());
  for (const VehicleTemplate& v : vehicles) {
    e.width = std::max(e.width, v.width);
    e.length = std::max(e.length, v.length);
    e.wheelBase = std::max(e.wheelBase, v.wheelBase);
    e.turnRadius = std::max(e.turnRadius, TurnRadius(v));
  }
  return e;
}

float LevelPlan::Length() const {
  float total = 0;
  for (const Leg& leg : legs_)
    for (size_t k = 1; k < leg.path.size(); ++k)
      total += bot::Length(leg.path[k] - leg.path[k - 1]);
  return total;
}

float LevelPlan::Turning() const {
  float total = 0;
  Point last{};
  bool haveLast = false;
  for (const Leg& leg : legs_)
    for (size_t k = 1; k < leg.path.size(); ++k) {
      Point d = leg.path[k] - leg.path[k - 1];
      if (bot::Length(d) < 0.05f) continue;
      d = Normalised(d);
      if (leg.reverse) d = d * -1.0f;  // the way the vehicle faces
      if (haveLast) total += Angle(last, d);
      last = d;
      haveLast = true;
    }
  return total;
}

LevelPlan LevelPlan::Make(const LevelLayout& layout, const VehicleEnvelope& v) {
  LevelPlan plan;
  auto fail = [&](const std::string& why) {
    plan.error_ = why;
    return plan;
  };
  const bool course = !layout.hasPlace && layout.finish;
  if (course) {
    plan.kind_ = Manoeuvre::Finish;
    plan.goal_ = Flat(layout.finish->pose.position);
    plan.goalHeading_ = Heading(layout.finish->pose.yaw);
    plan.goalLength_ = layout.finish->size.z;
  } else {
    plan.kind_ = layout.parallel  ? Manoeuvre::Parallel
                 : layout.reverse ? Manoeuvre::Reverse
                                  : Manoeuvre::Forward;
    plan.goal_ = Flat(layout.place.pose.position);
    plan.goalHeading_ = Heading(layout.place.pose.yaw);
    plan.goalLength_ = layout.place.length;
  }
  const Point c = plan.goal_, f = plan.goalHeading_, side = RightOf(f);
  const Point here = Flat(layout.start.position), heading = Heading(layout.start.yaw);
  const float halfLength = v.length * 0.5f;
  const std::vector<Footprint> footprints = FootprintsOf(layout);
  const float half = layout.groundSize * 0.5f - 1;
  Occupancy roads(footprints, v.width * 0.5f + kRoadMargin, half);
  Occupancy entry(footprints, v.width * 0.5f + kEntryMargin, half);
  const float lineUp = std::max(6.0f, v.wheelBase * 2.5f);
  const float out = plan.goalLength_ * 0.5f + 1.0f;

  switch (plan.kind_) {
    case Manoeuvre::Reverse: {
      // Already standing in line, facing the way the place faces: back in.
      const Point d = here - c;
      if (Dot(d, f) > out && std::fabs(Cross(f, d)) < 0.6f && Dot(heading, f) > 0.98f &&
          entry.LineFree(here, c)) {
        plan.legs_.push_back({{here, c}, true});
        return plan;
      }
      // Otherwise pull up beyond the place's mouth, then back round into line
      // and down into the place, as a player reversing into a bay does.
      const Point mouth = c + f * (out + halfLength), beyond = mouth + f * lineUp;
      if (!entry.LineFree(c, beyond)) return fail("no straight line backwards into the place");
      std::vector<Point> route = roads.Route(here, beyond);
      if (route.empty()) return fail("no route to the place's mouth");
      plan.legs_.push_back({route, false});
      plan.legs_.push_back({{beyond, mouth, c}, true, true});
      return plan;
    }
    case Manoeuvre::Parallel: {
      // Alongside the spot, on whichever side is open, a little past it;
      // then back in along two arcs, one each way, as a player parks at a
      // kerb between two parked vehicles.
      const float radius = v.turnRadius * 1.35f;
      for (float s : {1.0f, -1.0f}) {
        const float offset = v.width + 0.9f;
        const float reach = std::sqrt(std::max(4 * radius * offset - offset * offset, 1.0f));
        const Point alongside = c + side * (s * offset) + f * reach;
        const Point approach = alongside - f * std::max(lineUp, plan.goalLength_);
        if (!roads.LineFree(approach, alongside) && !entry.LineFree(approach, alongside)) continue;
        std::vector<Point> route = roads.Route(here, approach);
        if (route.empty()) continue;
        route.push_back(alongside);
        // The S: the first arc swings the tail in towards the kerb, the
        // second straightens up in the spot.
        std::vector<Point> s_curve;
        const int steps = 12;
        for (int k = 0; k <= steps; ++k) {
          const float t = static_cast<float>(k) / steps;
          // A smooth step across, eased at both ends.
          const float across = offset * (1 - (3 * t * t - 2 * t * t * t));
          s_curve.push_back(c + side * (s * across) + f * (reach * (1 - t)));
        }
        plan.legs_.push_back({route, false});
        plan.legs_.push_back({s_curve, true, true});
        return plan;
      }
      return fail("no lane beside the spot to back in from");
    }
    case Manoeuvre::Forward:
    case Manoeuvre::Finish: {
      const Point near = c - f * (out + halfLength), far = near - f * lineUp;
      if (!entry.LineFree(far, c)) return fail("no straight line into the place");
      std::vector<Point> route = roads.Route(here, far);
      if (route.empty()) return fail("no route to the line into the place");
      route.push_back(c);
      plan.legs_.push_back({route, false});
      return plan;
    }
  }
  return plan;
}

}  // namespace ts::bot
