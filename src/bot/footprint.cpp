/*
 * Flattens a layout's obstacles and course fixtures into ground rectangles, then measures how far
 * a point lies from them.
 */
#include "bot/footprint.h"

#include <algorithm>
#include <cmath>

#include "scenes/course_layout_builder.h"

namespace ts::bot {

float Footprint::DistanceTo(Point p) const {
  const Point d = p - centre;
  // Projecting onto the axes needs a unit heading; an offset of 0.5 with halfX 0.2 leaves 0.3, and
  // one within the half size clamps to 0.
  const float u = std::max(std::fabs(Dot(d, RightOf(heading))) - halfX, 0.0f);
  const float v = std::max(std::fabs(Dot(d, heading)) - halfZ, 0.0f);
  return std::sqrt(u * u + v * v);
}

std::vector<Footprint> FootprintsOf(const LevelLayout& layout) {
  std::vector<Footprint> out;
  auto add = [&](const Obstacle& o) {
    // Sizes are full extents, hence the halving; height is dropped.
    out.push_back(
        {Flat(o.pose.position), Heading(o.pose.yaw), o.size.x * 0.5f, o.size.z * 0.5f, o.kind});
  };
  for (const Obstacle& o : layout.obstacles) add(o);
  for (const Obstacle& o : CourseFixtures(layout)) add(o);
  return out;
}

float NearestDistance(const std::vector<Footprint>& footprints, Point p) {
  float best = 1e9f;
  for (const Footprint& f : footprints) best = std::min(best, f.DistanceTo(p));
  return best;
}

}  // namespace ts::bot
