#pragma once
// A point on the ground seen from above: x across, z along the level. The
// bot plans and measures levels in this plane.

#include <cmath>

#include "platform/core/vector_math.h"

namespace ts::bot {

struct Point {
  float x = 0, z = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.z - b.z}; }
inline Point operator*(Point a, float s) { return {a.x * s, a.z * s}; }
inline float Dot(Point a, Point b) { return a.x * b.x + a.z * b.z; }
// Positive when `b` lies to the right of `a` (x right of z, seen from above).
inline float Cross(Point a, Point b) { return a.z * b.x - a.x * b.z; }
inline float Length(Point a) { return std::sqrt(Dot(a, a)); }
inline Point Normalised(Point a) {
  const float l = Length(a);
  return l > 1e-6f ? a * (1 / l) : Point{0, 1};
}
inline Point Flat(Vec3 v) { return {v.x, v.z}; }
// The unit direction a yaw in degrees faces; 0 faces +z.
inline Point Heading(float yawDegrees) {
  Vec3 f = Quat::Yaw(yawDegrees).Rotate({0, 0, 1});
  return {f.x, f.z};
}
// The right-hand side of a heading.
inline Point RightOf(Point heading) { return {heading.z, -heading.x}; }

}  // namespace ts::bot
