#pragma once
// What stands on a level's ground, seen from above: every obstacle of the
// layout and the posts of its gates and stop bars, each an oriented rectangle.

#include <vector>

#include "bot/ground_point.h"
#include "content/level_layout.h"

namespace ts::bot {

struct Footprint {
  Point centre;
  Point heading{0, 1};  // the rectangle's own +z
  float halfX = 0.2f, halfZ = 0.2f;
  ObstacleKind kind = ObstacleKind::Cone;

  // 0 inside, else the distance from `p` to the rectangle's edge.
  float DistanceTo(Point p) const;
};

std::vector<Footprint> FootprintsOf(const LevelLayout& layout);
// The distance from `p` to the nearest footprint (a large number when none).
float NearestDistance(const std::vector<Footprint>& footprints, Point p);

}  // namespace ts::bot
