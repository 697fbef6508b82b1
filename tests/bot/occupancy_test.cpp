// The bot's map of where a vehicle's middle may go: footprints grown by a
// clearance, and the shortest routes round them pulled into straight legs.

#include "bot/occupancy.h"

#include <gtest/gtest.h>

#include <vector>

namespace ts::bot {
namespace {

// A wall 10 m long across the way (along x) at z = 0, 0.4 m thick.
Footprint Wall(Point centre = {0, 0}, Point heading = {0, 1}, float halfAcross = 5) {
  Footprint f;
  f.centre = centre;
  f.heading = heading;
  f.halfX = halfAcross;
  f.halfZ = 0.2f;
  f.kind = ObstacleKind::Wall;
  return f;
}

float RouteLength(const std::vector<Point>& route) {
  float metres = 0;
  for (size_t k = 1; k < route.size(); ++k) metres += Length(route[k] - route[k - 1]);
  return metres;
}

TEST(Occupancy, AFootprintGrownByTheClearanceIsBlockedAndTheRestFree) {
  const Occupancy map({Wall()}, 1.0f, 20);
  struct Case {
    Point p;
    bool free;
  } cases[] = {
      {{0, 0}, false},   {{4.9f, 1.1f}, false}, {{0, -1.1f}, false}, {{6.4f, 0}, true},
      {{0, 1.8f}, true}, {{-6.4f, 0.4f}, true}, {{25, 0}, false}};  // off the grid is never free
  for (const Case& c : cases) EXPECT_EQ(map.Free(c.p), c.free) << c.p.x << ", " << c.p.z;
  EXPECT_FALSE(map.LineFree({0, -5}, {0, 5})) << "through the wall";
  EXPECT_TRUE(map.LineFree({7, -5}, {7, 5})) << "past its end";
}

TEST(Occupancy, AFootprintTurnedOnTheGroundBlocksWhereItLies) {
  // The same wall turned a quarter: it now runs along z.
  const Occupancy map({Wall({0, 0}, {1, 0})}, 0.5f, 20);
  EXPECT_FALSE(map.Free({0, 4.5f}));
  EXPECT_TRUE(map.Free({4.5f, 0}));
}

TEST(Occupancy, RoutesGoRoundInStraightLegsThatStayClear) {
  const Occupancy map({Wall()}, 1.0f, 20);
  const Point from{0, -6}, to{0, 6};
  const std::vector<Point> route = map.Route(from, to);
  ASSERT_GE(route.size(), 3u) << "round an end of the wall, not through it";
  EXPECT_NEAR(route.front().x, from.x, 0.5f);
  EXPECT_NEAR(route.back().z, to.z, 0.5f);
  for (size_t k = 1; k < route.size(); ++k)
    EXPECT_TRUE(map.LineFree(route[k - 1], route[k])) << "leg " << k;
  // Round the nearer end: about the two diagonals to a corner 6 m out.
  EXPECT_LT(RouteLength(route), 2 * Length(Point{6.5f, 6}) + 1);
  EXPECT_LE(route.size(), 5u) << "pulled tight, not a staircase of cells";

  const std::vector<Point> open = map.Route({8, -6}, {8, 6});
  ASSERT_EQ(open.size(), 2u) << "open ground: one straight leg";
  EXPECT_NEAR(RouteLength(open), 12, 0.6f);
}

TEST(Occupancy, NoRouteWhereTheWayIsShutOrOffTheGround) {
  // Boxed in on four sides.
  const Occupancy box({Wall({0, 4}), Wall({0, -4}), Wall({4, 0}, {1, 0}), Wall({-4, 0}, {1, 0})},
                      0.5f, 20);
  EXPECT_TRUE(box.Route({0, 0}, {0, 12}).empty());
  EXPECT_TRUE(box.Route({0, 12}, {0, 0}).empty()) << "nor in";
  EXPECT_FALSE(box.Route({0, 12}, {12, 12}).empty()) << "outside the box, the way is open";
  const Occupancy open({}, 0.5f, 20);
  EXPECT_TRUE(open.Route({0, 0}, {30, 0}).empty()) << "a goal off the grid";
}

TEST(Occupancy, AStartOrGoalJustInsideTheGrownCellsMayStillBeLeftAndReached) {
  // A place between two parked cars that the clearance grows over: its
  // mouth lies in grown cells, and so does a vehicle standing there.
  Footprint left = Wall({-2, 0}, {0, 1}, 0.9f), right = Wall({2, 0}, {0, 1}, 0.9f);
  left.halfZ = right.halfZ = 2.3f;
  const Occupancy map({left, right}, 1.2f, 20);
  const Point mouth{0, -3.5f};
  ASSERT_FALSE(map.Free(mouth));
  EXPECT_FALSE(map.Route({0, -10}, mouth).empty()) << "up to the place";
  EXPECT_FALSE(map.Route(mouth, {0, -10}).empty()) << "and away from it";
  EXPECT_TRUE(map.Route({0, -10}, {0, 0}).empty()) << "but not through the grown cells";
}

}  // namespace
}  // namespace ts::bot
