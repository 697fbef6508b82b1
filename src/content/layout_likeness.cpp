/*
 * Decides whether two layouts are the same level by moving both into the view from their own start
 * and comparing what lies there. The goals are compared first, then the obstacle counts, then the
 * positions, and the first mismatch ends the work. The tolerances apply in the ground plane only,
 * and an obstacle's heading, size and colour play no part.
 */
#include "content/layout_likeness.h"

#include <cmath>
#include <vector>

namespace ts {

namespace {

constexpr float kPlaceMetres = 1.5f, kPlaceDegrees = 10, kSizeMetres = 0.3f;
constexpr float kObstacleMetres = 1.0f, kVolumeMetres = 1.5f;

// Poses as seen from the layout's start.
struct StartFrame {
  Vec3 origin;
  Quat turn;  // undoes the start's heading
  float yaw;

  explicit StartFrame(const Pose& start)
      : origin(start.position), turn(Quat::Yaw(-start.yaw)), yaw(start.yaw) {}
  Vec3 Position(Vec3 p) const { return turn.Rotate(p - origin); }
  // Not wrapped to one turn, so the result may be negative or above 360; Turn copes with that.
  float Yaw(float y) const { return y - yaw; }
};

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Degrees between two headings, 0 to 180.
float Turn(float a, float b) {
  // Headings of 350 and 10 differ by 340, which folds to 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

// Every pose of `from` has one of `kind` within `metres` in `to`.
template <class T, class Near>
bool Covered(const std::vector<T>& from, const std::vector<T>& to, Near near) {
  // An empty `from` is covered by anything. Several items may share one partner, so this is no
  // one-to-one pairing.
  for (const T& f : from) {
    bool found = false;
    for (const T& t : to) found = found || near(f, t);
    if (!found) return false;
  }
  return true;
}

}  // namespace

bool LayoutsAlike(const LevelLayout& a, const LevelLayout& b) {
  const StartFrame fa(a.start), fb(b.start);
  if (a.hasPlace != b.hasPlace || a.finish.has_value() != b.finish.has_value()) return false;
  if (a.hasPlace) {
    const ParkingPlace &pa = a.place, &pb = b.place;
    if (Flat(fa.Position(pa.pose.position), fb.Position(pb.pose.position)) > kPlaceMetres ||
        Turn(fa.Yaw(pa.pose.yaw), fb.Yaw(pb.pose.yaw)) > kPlaceDegrees ||
        std::fabs(pa.width - pb.width) >= kSizeMetres ||
        std::fabs(pa.length - pb.length) >= kSizeMetres || a.reverse != b.reverse ||
        a.parallel != b.parallel)
      return false;
  }
  // Reading b.finish is valid here because the first check made sure that both layouts have a
  // finish or neither has.
  if (a.finish && (Flat(fa.Position(a.finish->pose.position),
                        fb.Position(b.finish->pose.position)) > kPlaceMetres ||
                   Turn(fa.Yaw(a.finish->pose.yaw), fb.Yaw(b.finish->pose.yaw)) > kPlaceDegrees))
    return false;

  if (a.obstacles.size() != b.obstacles.size()) return false;
  auto obstacleNear = [&](const StartFrame& f1, const StartFrame& f2) {
    return [&f1, &f2](const Obstacle& x, const Obstacle& y) {
      return x.kind == y.kind &&
             Flat(f1.Position(x.pose.position), f2.Position(y.pose.position)) <= kObstacleMetres;
    };
  };
  auto countOf = [](const LevelLayout& l, ObstacleKind k) {
    int n = 0;
    for (const Obstacle& o : l.obstacles) n += o.kind == k;
    return n;
  };
  // Equal totals can hide a different mix, such as 3 cones and 1 wall against 2 and 2. A new kind
  // has to be added here to be counted.
  for (ObstacleKind k :
       {ObstacleKind::Cone, ObstacleKind::Barrier, ObstacleKind::Wall, ObstacleKind::ParkedCar,
        ObstacleKind::ParkedBus, ObstacleKind::ParkedTruck})
    if (countOf(a, k) != countOf(b, k)) return false;
  // Both directions are needed: cones at 0 and 0.5 m are both covered by one at 0, yet a second
  // cone at 9 m in the other layout has no partner.
  if (!Covered(a.obstacles, b.obstacles, obstacleNear(fa, fb)) ||
      !Covered(b.obstacles, a.obstacles, obstacleNear(fb, fa)))
    return false;

  auto volumeNear = [](const StartFrame& f1, const StartFrame& f2) {
    return [&f1, &f2](const Volume& x, const Volume& y) {
      return Flat(f1.Position(x.pose.position), f2.Position(y.pose.position)) <= kVolumeMetres;
    };
  };
  for (auto member : {&LevelLayout::gates, &LevelLayout::stopBars}) {
    const std::vector<Volume>&va = a.*member, &vb = b.*member;
    if (va.size() != vb.size() || !Covered(va, vb, volumeNear(fa, fb)) ||
        !Covered(vb, va, volumeNear(fb, fa)))
      return false;
  }
  return true;
}

}  // namespace ts
