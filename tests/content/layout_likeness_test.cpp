// Two layouts of a list are one level twice when, seen from their starts,
// their places and obstacles stand within a small tolerance of each other.

#include "content/layout_likeness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ts {
namespace {

// A bay ahead, a cone on each side of the way and a wall behind the bay.
LevelLayout Bay() {
  LevelLayout l;
  // The start looks along z with yaw 0, so the place at z 12 lies 26 m ahead of it. Likeness is
  // judged by such distances from the start, not by world positions.
  l.start = {{0, 0, -14}, 0};
  l.hasPlace = true;
  l.place = {{{0, 0, 12}, 0}, 3.0f, 6.0f};
  auto add = [&](ObstacleKind kind, Vec3 at) {
    Obstacle o;
    o.kind = kind;
    o.pose = {at, 0};
    l.obstacles.push_back(o);
  };
  add(ObstacleKind::Cone, {-2.5f, 0, 0});
  add(ObstacleKind::Cone, {2.5f, 0, 0});
  add(ObstacleKind::Wall, {0, 0, 16});
  return l;
}

// Turns and moves the whole layout about the world's origin.
void Move(LevelLayout& l, float yaw, Vec3 by) {
  const Quat turn = Quat::Yaw(yaw);
  auto move = [&](Pose& p) {
    // Turn first, then shift. As each pose gets the same two steps, its position relative to the
    // start is unchanged.
    p.position = turn.Rotate(p.position) + by;
    // The heading has to turn along with the position, or the layout would no longer be the same
    // seen from its start.
    p.yaw += yaw;
  };
  // Covers what Bay fills in. A finish, gates or stop bars would be left behind.
  move(l.start);
  move(l.place.pose);
  for (Obstacle& o : l.obstacles) move(o.pose);
}

TEST(LayoutLikeness, SameLevelSeenFromItsStartOrNot) {
  // The rows come in pairs around a limit: a cone may stray 0.5 m but not 1.5 m, the place 1 m but
  // not 2 m. The clock does not count, while the direction of parking does.
  const struct {
    const char* what;
    std::function<void(LevelLayout&)> change;
    bool alike;
  } cases[] = {
      {"the same", [](LevelLayout&) {}, true},
      {"turned and moved as a whole",
       [](LevelLayout& l) {
         Move(l, 90, {30, 0, -7});
       },
       true},
      {"another clock", [](LevelLayout& l) { l.timeLimitMinutes = 1; }, true},
      {"a cone 0.5 m aside", [](LevelLayout& l) { l.obstacles[0].pose.position.x -= 0.5f; }, true},
      {"the place 1 m on", [](LevelLayout& l) { l.place.pose.position.z += 1; }, true},
      {"a cone 1.5 m aside", [](LevelLayout& l) { l.obstacles[0].pose.position.x -= 1.5f; }, false},
      {"the place 2 m on", [](LevelLayout& l) { l.place.pose.position.z += 2; }, false},
      {"the place turned 15 degrees", [](LevelLayout& l) { l.place.pose.yaw += 15; }, false},
      {"the place 0.4 m narrower", [](LevelLayout& l) { l.place.width -= 0.4f; }, false},
      {"backed into", [](LevelLayout& l) { l.reverse = true; }, false},
      {"one more cone",
       [](LevelLayout& l) {
         l.obstacles.push_back(l.obstacles[0]);
         l.obstacles.back().pose.position.z += 4;
       },
       false},
      {"a cone become a barrier",
       [](LevelLayout& l) { l.obstacles[1].kind = ObstacleKind::Barrier; }, false},
      {"the start turned round", [](LevelLayout& l) { l.start.yaw = 180; }, false},
  };
  const LevelLayout base = Bay();
  for (const auto& c : cases) {
    // Built anew, since each change edits the layout in place.
    LevelLayout other = Bay();
    c.change(other);
    EXPECT_EQ(LayoutsAlike(base, other), c.alike) << c.what;
    // Likeness must not depend on the order, which matters for the extra cone: one list then has
    // an obstacle the other lacks.
    EXPECT_EQ(LayoutsAlike(other, base), c.alike) << c.what << ", the other way round";
  }
}

TEST(LayoutLikeness, CoursesByTheirFinishAndGates) {
  LevelLayout a;
  a.start = {{0, 0, 0}, 0};
  // Neither layout sets a place, so the finish and the gates have to tell them apart.
  a.finish = Volume{{{0, 0, 60}, 0}, {6, 3, 1}};
  a.gates = {Volume{{{0, 0, 20}, 0}, {5, 3, 1}}};
  LevelLayout b = a;
  EXPECT_TRUE(LayoutsAlike(a, b));
  b.gates[0].pose.position.z += 3;
  EXPECT_FALSE(LayoutsAlike(a, b)) << "a gate 3 m on";
  // Starts again from the original, so each check has a single difference.
  b = a;
  b.gates.clear();
  EXPECT_FALSE(LayoutsAlike(a, b)) << "no gate";
  b = a;
  b.finish->pose.position.x += 4;
  EXPECT_FALSE(LayoutsAlike(a, b)) << "the finish 4 m aside";
}

}  // namespace
}  // namespace ts
