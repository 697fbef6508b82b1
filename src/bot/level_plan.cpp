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

namespace {

// Points along the circle round `centre` from `from` to `to`, the short way.
std::vector<Point> Arc(Point centre, Point from, Point to, int steps = 10) {
  const Point a = from - centre, b = to - centre;
  const float radius = bot::Length(a);
  const float start = std::atan2(a.z, a.x);
  float sweep = std::atan2(b.z, b.x) - start;
  while (sweep > kPi) sweep -= 2 * kPi;
  while (sweep < -kPi) sweep += 2 * kPi;
  std::vector<Point> out;
  for (int k = 0; k <= steps; ++k) {
    const float t = start + sweep * static_cast<float>(k) / static_cast<float>(steps);
    out.push_back(centre + Point{std::cos(t), std::sin(t)} * radius);
  }
  out.front() = from;
  out.back() = to;
  return out;
}

bool PathFree(const Occupancy& grid, const std::vector<Point>& path) {
  for (size_t k = 1; k < path.size(); ++k)
    if (!grid.LineFree(path[k - 1], path[k])) return false;
  return true;
}

// The whole body, not only its middle, clear of every footprint by `margin`
// at each point of `path`, facing along it (or against it, backing up).
bool BodyFree(const std::vector<Footprint>& footprints, const std::vector<Point>& path, float width,
              float length, bool backing, float margin) {
  for (size_t k = 1; k < path.size(); ++k) {
    const Point a = path[k - 1], b = path[k];
    const float span = bot::Length(b - a);
    if (span < 1e-3f) continue;
    const Point h = Normalised(b - a) * (backing ? -1.0f : 1.0f), r = RightOf(h);
    const int steps = std::max(1, static_cast<int>(span / 0.25f));
    for (int s = 0; s <= steps; ++s) {
      const Point c = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
      for (float u = -width / 2; u <= width / 2 + 1e-3f; u += 0.3f)
        for (float v : {-length / 2, length / 2})
          if (NearestDistance(footprints, c + r * u + h * v) < margin) return false;
      for (float v = -length / 2; v <= length / 2 + 1e-3f; v += 0.3f)
        for (float u : {-width / 2, width / 2})
          if (NearestDistance(footprints, c + r * u + h * v) < margin) return false;
    }
  }
  return true;
}

// The sharpest corner of a route, in degrees.
float SharpestCorner(const std::vector<Point>& route, Point finalHeading) {
  float sharpest = 0;
  for (size_t k = 1; k < route.size(); ++k) {
    const Point d = route[k] - route[k - 1];
    if (bot::Length(d) < 0.05f) continue;
    const Point next = k + 1 < route.size() ? route[k + 1] - route[k] : finalHeading;
    if (bot::Length(next) < 0.05f) continue;
    sharpest = std::max(sharpest, Angle(Normalised(d), Normalised(next)));
  }
  return sharpest;
}

}  // namespace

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
  const float out = plan.goalLength_ * 0.5f + 1.0f;
  // A wide turn: the tightest the largest vehicle makes, with room to spare.
  const float swing = v.turnRadius * 1.3f + 0.5f;
  const float lead = std::max(4.0f, v.wheelBase * 1.5f);
  // Where the vehicle stands in line with the place, just out of it, facing
  // (or, backing in, facing away from) the place.
  const float clear = plan.goalLength_ * 0.5f + halfLength + 0.5f;

  // Along the aisle in direction `a`, then round a quarter circle into line
  // with the place at `lined`, then straight in: forwards, or backing.
  struct Candidate {
    std::vector<Leg> legs;
    float cost = 1e9f;
  };
  auto turnIn = [&](Point a, bool backing) -> Candidate {
    const Point lined = backing ? c + f * clear : c - f * clear;
    const Point centre = backing ? lined + a * swing : lined - a * swing;
    const Point from = backing ? lined + f * swing + a * swing : lined - f * swing - a * swing;
    const Point approach = from - a * lead;
    std::vector<Point> arc = Arc(centre, from, lined);
    if (!roads.LineFree(approach, from) || !PathFree(entry, arc) || !entry.LineFree(lined, c))
      return {};
    std::vector<Point> route = roads.Route(here, approach);
    // No hairpin on the way to the aisle: the vehicle must come at it
    // driving along it.
    if (route.empty() || SharpestCorner(route, a) > 100) return {};
    route.push_back(from);
    Candidate k;
    if (backing) {
      arc.push_back(c);
      k.legs = {{route, false}, {arc, true, true}};
    } else {
      route.insert(route.end(), arc.begin() + 1, arc.end());
      route.push_back(c);
      k.legs = {{route, false}};
    }
    for (const Leg& leg : k.legs)
      for (size_t i = 1; i < leg.path.size(); ++i)
        k.cost = (k.cost > 1e8f ? 0 : k.cost) + bot::Length(leg.path[i] - leg.path[i - 1]);
    return k;
  };
  auto best = [&](bool backing) {
    Candidate a = turnIn(side, backing), b = turnIn(side * -1.0f, backing);
    return a.cost <= b.cost ? a : b;
  };
  const float lineUps[] = {std::max(6.0f, v.wheelBase * 2.5f), v.wheelBase * 1.8f,
                           v.wheelBase * 1.3f};

  switch (plan.kind_) {
    case Manoeuvre::Reverse: {
      // Already standing in line, facing the way the place faces: back in.
      const Point d = here - c;
      if (Dot(d, f) > out && std::fabs(Cross(f, d)) < 0.6f && Dot(heading, f) > 0.98f &&
          entry.LineFree(here, c)) {
        plan.legs_.push_back({{here, c}, true});
        return plan;
      }
      // Past the place along the aisle, then back round into it, as a
      // player reverses into a bay.
      if (Candidate k = best(true); !k.legs.empty()) {
        plan.legs_ = k.legs;
        return plan;
      }
      // Or pull up beyond the place's mouth, in line (through the mouth
      // when the way comes at it from the side), and back straight in.
      for (float lineUp : lineUps) {
        const Point mouth = c + f * (out + halfLength), beyond = mouth + f * lineUp;
        if (!entry.LineFree(c, beyond)) continue;
        std::vector<Point> route = roads.Route(here, mouth);
        if (!route.empty() && SharpestCorner(route, f) <= 100) {
          route.push_back(beyond);
        } else {
          route = roads.Route(here, beyond);
          if (route.empty()) continue;
        }
        plan.legs_.push_back({route, false});
        plan.legs_.push_back({{beyond, mouth, c}, true, true});
        return plan;
      }
      return fail("no way to back into the place");
    }
    case Manoeuvre::Parallel: {
      // Alongside the spot in the lane, level with it, then back in along
      // two arcs of the rear axle, the first towards the kerb and the
      // second straightening up, as a player parks between two parked
      // vehicles: the tail swings in first while the nose swings out.
      const float halfBase = v.wheelBase * 0.5f;
      const Point end = c - f * halfBase;  // the rear axle, parked
      for (float s : {1.0f, -1.0f})
        for (float radius : {v.turnRadius * 1.2f, v.turnRadius * 1.4f, v.turnRadius * 1.7f})
          for (float offset : {v.width + 0.6f, v.width + 0.9f, v.width + 1.3f}) {
            const Point lane = side * s;  // towards the lane
            const float theta = std::acos(std::clamp(1 - offset / (2 * radius), -1.0f, 1.0f));
            const float reach = 2 * radius * std::sin(theta);
            const Point start = end + f * reach + lane * offset;
            std::vector<Point> axle, body;
            std::vector<Point> headings;
            const int steps = 10;
            for (int k = 0; k <= steps; ++k) {  // the first arc, round the kerb side
              const float phi = theta * static_cast<float>(k) / steps;
              axle.push_back(start - lane * radius + lane * (radius * std::cos(phi)) -
                             f * (radius * std::sin(phi)));
              headings.push_back(f * std::cos(phi) + lane * std::sin(phi));
            }
            for (int k = steps - 1; k >= 0; --k) {  // the second, straightening up
              const float psi = theta * static_cast<float>(k) / steps;
              axle.push_back(end + lane * radius - lane * (radius * std::cos(psi)) +
                             f * (radius * std::sin(psi)));
              headings.push_back(f * std::cos(psi) + lane * std::sin(psi));
            }
            bool roomy = true;
            for (size_t k = 0; k < axle.size() && roomy; ++k) {
              const Point middle = axle[k] + headings[k] * halfBase;
              roomy = BodyFree(footprints, {middle - headings[k] * 0.01f, middle}, v.width,
                               v.length, false, 0.15f);
            }
            const Point alongside = start + f * halfBase;
            const Point approach = alongside - f * std::max(lineUps[0], plan.goalLength_);
            if (!roomy || !roads.LineFree(approach, alongside)) continue;
            std::vector<Point> route = roads.Route(here, approach);
            if (route.empty() || SharpestCorner(route, f) > 100) continue;
            route.push_back(alongside);
            plan.legs_.push_back({route, false});
            plan.legs_.push_back({axle, true, true, true});
            return plan;
          }
      return fail("no lane beside the spot to back in from");
    }
    case Manoeuvre::Forward:
    case Manoeuvre::Finish: {
      // In line with the place some way before it, then straight in; with
      // no room for that, round a quarter circle off the aisle.
      for (float lineUp : lineUps) {
        const Point near = c - f * (out + halfLength), far = near - f * lineUp;
        if (!entry.LineFree(far, c)) continue;
        std::vector<Point> route = roads.Route(here, far);
        if (route.empty()) continue;
        // Coming at the line from too far round to turn onto it: round a
        // quarter circle off the aisle instead, if there is one.
        if (plan.kind_ == Manoeuvre::Forward && SharpestCorner(route, f) > 75)
          if (Candidate k = best(false); !k.legs.empty()) {
            plan.legs_ = k.legs;
            return plan;
          }
        route.push_back(c);
        plan.legs_.push_back({route, false});
        return plan;
      }
      if (plan.kind_ == Manoeuvre::Forward)
        if (Candidate k = best(false); !k.legs.empty()) {
          plan.legs_ = k.legs;
          return plan;
        }
      return fail("no straight line into the place");
    }
  }
  return plan;
}

}  // namespace ts::bot
