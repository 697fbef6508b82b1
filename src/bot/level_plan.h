#pragma once
// How the bot means to park in a level, worked out once before it drives:
// legs of straight lines, each driven forwards or backwards, from the
// level's start into the middle of its place (a course's finish line counts
// as its place). The plan is made for the largest vehicle of the level's
// family, so every vehicle of the family can drive the same one.

#include <string>
#include <vector>

#include "bot/ground_point.h"
#include "content/catalogue.h"
#include "content/level_layout.h"

namespace ts::bot {

// The largest figures of a family's vehicles.
struct VehicleEnvelope {
  float width = 1.8f;
  float length = 4.2f;
  float wheelBase = 2.6f;
  // Of the rear axle's middle at full lock, metres.
  float turnRadius = 4;

  static VehicleEnvelope Of(const std::vector<VehicleTemplate>& vehicles);
  static VehicleEnvelope Of(const VehicleTemplate& vehicle);
};

enum class Manoeuvre { Forward, Reverse, Parallel, Finish };

struct Leg {
  std::vector<Point> path;
  bool reverse = false;
  bool fromHere = false;  // starts where the last leg stopped, not at path[0]
  // The path is where the middle of the rear axle goes (the point whose way
  // a car's heading follows, backing into a kerb), not the vehicle's middle.
  bool rearAxle = false;
};

class LevelPlan {
 public:
  // The place to park in and the manoeuvre: a course's finish line, a
  // parallel spot between vehicles parked in line, a bay to back into or
  // one to drive into.
  static LevelPlan Make(const LevelLayout& layout, const VehicleEnvelope& vehicle);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::vector<Leg>& Legs() const { return legs_; }
  Manoeuvre Kind() const { return kind_; }
  Point Goal() const { return goal_; }
  Point GoalHeading() const { return goalHeading_; }
  float GoalLength() const { return goalLength_; }
  // Metres along every leg.
  float Length() const;
  // Degrees the route turns through, summed over every corner of every leg.
  float Turning() const;

 private:
  std::vector<Leg> legs_;
  std::string error_;
  Manoeuvre kind_ = Manoeuvre::Forward;
  Point goal_, goalHeading_{0, 1};
  float goalLength_ = 6;
};

}  // namespace ts::bot
