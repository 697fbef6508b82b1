/*
 * Turns a level's layout and the bot's plan into difficulty points, and into a short text of what
 * the player has to do. RateLevel samples the planned route against the obstacles' footprints for
 * the way and the turns, then either adds a course's own points and stops, or goes on to the
 * place, the manoeuvre and the clock. Ramp turns most of the measurements into shares of their
 * points. The plan must have been made from the same layout and envelope, or the distances mean
 * nothing.
 */
#include "bot/level_rating.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "bot/footprint.h"

namespace ts::bot {

namespace {

// 0 at `easy`, 1 at `hard`, in between on a straight line, either way round.
float Ramp(float x, float easy, float hard) {
  // With hard below easy both differences change sign, so falling scales work too: 1.1 between 1.8
  // and 0.4 gives 0.5. The two ends must differ.
  return std::clamp((x - easy) / (hard - easy), 0.0f, 1.0f);
}

constexpr float kSample = 0.5f;        // metres between points looked at along the route
constexpr float kBeside = 1.5f;        // an obstacle this near the vehicle's side is on the way
constexpr float kCarefulSpeed = 2.2f;  // m/s, a careful player's average

// The corners and edges of a vehicle standing at `c`, facing `f`.
std::vector<Point> Outline(Point c, Point f, float width, float length) {
  std::vector<Point> out;
  const Point r = RightOf(f);
  // The small tolerance keeps the far end in when rounding carries u just past it.
  for (float u = -width / 2; u <= width / 2 + 1e-3f; u += 0.25f)
    for (float s : {-1.0f, 1.0f}) out.push_back(c + r * u + f * (s * length / 2));
  for (float v = -length / 2; v <= length / 2 + 1e-3f; v += 0.25f)
    for (float s : {-1.0f, 1.0f}) out.push_back(c + r * (s * width / 2) + f * v);
  return out;
}

bool AtAnAngle(float placeYaw, float startYaw) {
  // Quarter turns count as square, so only the remainder matters: 135 degrees apart leaves 45 and
  // is angled, 355 leaves 85 and is not.
  float d = std::fmod(std::fabs(placeYaw - startYaw), 90.0f);
  return d > 10 && d < 80;
}

}  // namespace

LevelRating RateLevel(const LevelLayout& layout, const LevelPlan& plan, const VehicleEnvelope& v,
                      std::optional<float> clockSeconds) {
  LevelRating r;
  const std::vector<Footprint> footprints = FootprintsOf(layout);
  const bool course = plan.Kind() == Manoeuvre::Finish;

  // The way: every point along every leg.
  std::set<size_t> beside;
  // Stays huge if no point counts, which Ramp turns into no points.
  float narrowest = 1e9f;
  const Point goal = plan.Goal();
  const float settled = plan.GoalLength() * 0.5f + 1;
  for (const Leg& leg : plan.Legs())
    for (size_t k = 1; k < leg.path.size(); ++k) {
      const Point a = leg.path[k - 1], b = leg.path[k];
      // At least one step, so the division below is never by zero. Rounding down can stretch the
      // spacing: 1.2 m makes two steps of 0.6 m.
      const int steps = std::max(1, static_cast<int>(Length(b - a) / kSample));
      for (int s = 0; s <= steps; ++s) {
        const Point p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
        float nearest = 1e9f;
        for (size_t i = 0; i < footprints.size(); ++i) {
          const float room = footprints[i].DistanceTo(p) - v.width * 0.5f;
          // The set holds indices, so an obstacle passed at many points counts once. Points inside
          // the place count here, though not for the narrowest gap.
          if (room < kBeside) beside.insert(i);
          nearest = std::min(nearest, room);
        }
        // Going into the place is the place's part of the rating.
        if (course || Length(p - goal) > settled) narrowest = std::min(narrowest, nearest);
      }
    }
  r.obstaclesOnWay = static_cast<int>(beside.size());
  r.routeMetres = plan.Length();
  // Each further obstacle adds less, and 15 is never passed: 12 obstacles give about 9.5, and a
  // narrowest gap of 1.1 m adds 5.
  r.way = 15 * (1 - std::exp(-static_cast<float>(beside.size()) / 12)) +
          10 * Ramp(narrowest, 2.0f, 0.2f);
  r.turns = 15 * std::clamp(plan.Turning() / 360, 0.0f, 1.0f);

  if (course) {
    const size_t fixtures = layout.gates.size() + layout.stopBars.size();
    // A 100 m course with three fixtures gets 5 + 12 = 17; from seven fixtures on the cap of 25
    // holds. Returning here leaves the place's figures at zero.
    r.course = 10 * Ramp(r.routeMetres, 40, 160) + std::min(25.0f, 4.0f * fixtures);
    return r;
  }

  r.widthMargin = layout.place.width - v.width;
  r.lengthMargin = layout.place.length - v.length;
  // Margins of 1.1 m across and 1.6 m along are each halfway, giving 6.25 twice.
  r.fit = 12.5f * Ramp(r.widthMargin, 1.8f, 0.4f) + 12.5f * Ramp(r.lengthMargin, 2.8f, 0.4f);
  float gap = 1e9f;
  for (Point p : Outline(goal, plan.GoalHeading(), v.width, v.length))
    gap = std::min(gap, NearestDistance(footprints, p));
  r.hemmed = 15 * Ramp(gap, 2.5f, 0.3f);
  r.manoeuvre = plan.Kind() == Manoeuvre::Parallel ? 8 : plan.Kind() == Manoeuvre::Reverse ? 4 : 0;
  // A parallel spot already has the full 8, so the angle is added only to the other kinds and the
  // part stays within its limit.
  if (plan.Kind() != Manoeuvre::Parallel && AtAnAngle(layout.place.pose.yaw, layout.start.yaw))
    r.manoeuvre += 3;

  int reversing = 0;
  for (const Leg& leg : plan.Legs()) reversing += leg.reverse;
  // A 44 m route with one reversing leg takes 20 + 6 + 6 = 32 s; a 64 s clock is then twice the
  // estimate and earns 4 points.
  r.estimateSeconds = r.routeMetres / kCarefulSpeed + 6 + 6 * static_cast<float>(reversing);
  if (clockSeconds) r.clock = 8 * Ramp(*clockSeconds / r.estimateSeconds, 3, 1);
  return r;
}

std::string LevelRating::Manoeuvres(const LevelLayout& layout, const LevelPlan& plan) const {
  std::vector<std::string> parts;
  const float turning = plan.Turning();
  if (turning >= 45) {
    std::ostringstream t;
    // Rounded to the nearest 15 degrees, so 100 reads as 105.
    t << "turns " << static_cast<int>(std::lround(turning / 15) * 15) << "°";
    parts.push_back(t.str());
  }
  switch (plan.Kind()) {
    case Manoeuvre::Reverse:
      parts.push_back("backs in");
      break;
    case Manoeuvre::Parallel:
      parts.push_back("parallel");
      break;
    default:
      break;
  }
  if (plan.Kind() != Manoeuvre::Finish && plan.Kind() != Manoeuvre::Parallel &&
      AtAnAngle(layout.place.pose.yaw, layout.start.yaw))
    parts.push_back("angled bay");
  auto count = [&](size_t n, const char* one, const char* many) {
    if (n > 0) parts.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
  };
  count(layout.gates.size(), "gate", "gates");
  count(layout.stopBars.size(), "stop bar", "stop bars");
  if (layout.ticket) parts.push_back("ticket");
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
  // Reached with no parts when the way turns less than 45 degrees into a square forward place or a
  // finish, with no gates, stop bars or ticket.
  return text.empty() ? "straight" : text;
}

}  // namespace ts::bot
