#pragma once
// How hard a level is, from its layout, its clock and the bot's plan for the
// largest vehicle of its family, on a scale of 0 to 100. Nothing is driven:
// the rating is the same on every machine and every run. The parts, each
// rising as the level gets harder:
//
//   fit        up to 25  the place's margins over the vehicle, across (1.8 m
//                        down to 0.4 m) and along (2.8 m down to 0.4 m)
//   hemmed     up to 15  how close the nearest obstacle stands to the parked
//                        vehicle (2.5 m down to 0.3 m)
//   way        up to 25  obstacles beside the route (each within 1.5 m of the
//                        vehicle's side on the way) and the narrowest gap
//                        the route passes (2 m of room each side down to 0.2 m)
//   turns      up to 15  degrees the route turns through (up to 360)
//   manoeuvre  up to 8   backing in 4, parking alongside between vehicles 8,
//                        a bay at an angle to the start's heading 3 more
//   clock      up to 8   the clock over the time the route takes at a
//                        careful 2.2 m/s plus the parking (3 times down to 1)
//
// A course counts its way and turns the same, and instead of the place its
// length (40 m to 160 m, up to 10), its gates and stop bars (4 each, up to
// 25) and nothing for a clock it does not have.
//
// Along a list the rating may fall back from one level to the next by at
// most kAllowedDrop: a level may rest the player a little, not start over.

#include <string>
#include <vector>

#include "bot/level_plan.h"
#include "content/level_layout.h"
#include "content/level_lists.h"

namespace ts::bot {

struct LevelRating {
  float fit = 0, hemmed = 0, way = 0, turns = 0, manoeuvre = 0, clock = 0;
  float course = 0;  // a course's length, gates and stop bars
  // Figures shown in tables.
  float widthMargin = 0, lengthMargin = 0;  // metres over the largest vehicle
  int obstaclesOnWay = 0;
  float routeMetres = 0;
  float estimateSeconds = 0;  // what the clock is measured against

  float Total() const { return fit + hemmed + way + turns + manoeuvre + clock + course; }
  // "turn, reverse, 2 gates": what the player has to do, for tables.
  std::string Manoeuvres(const LevelLayout& layout, const LevelPlan& plan) const;
};

constexpr float kAllowedDrop = 3;

LevelRating RateLevel(const LevelLayout& layout, const LevelPlan& plan,
                      const VehicleEnvelope& vehicle, std::optional<float> clockSeconds);

}  // namespace ts::bot
