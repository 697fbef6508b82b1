// How the bot means to park: legs from the start into the place, forwards or
// backing, round what stands in the way, for the largest vehicle of a family.

#include "bot/level_plan.h"

#include <gtest/gtest.h>

#include "bot/footprint.h"

namespace ts::bot {
namespace {

const VehicleEnvelope kCar{1.9f, 4.6f, 2.8f, 4.4f};

Obstacle At(ObstacleKind kind, Vec3 where, float yaw, Vec3 size) {
  Obstacle o;
  o.kind = kind;
  o.pose = {where, yaw};
  o.size = size;
  return o;
}
Obstacle ParkedCar(float x, float z) {
  return At(ObstacleKind::ParkedCar, {x, 0, z}, 0, {1.8f, 1.5f, 4.4f});
}

// A bay 35 m ahead of a start facing it, between two parked cars, with a
// wall behind it. (A wall's length runs along its own x.)
LevelLayout Bay() {
  LevelLayout l;
  l.start = {{0, 0, -25}, 0};
  l.place = {{{0, 0, 10}, 0}, 3.0f, 6.5f};
  l.obstacles = {ParkedCar(-3.4f, 10), ParkedCar(3.4f, 10),
                 At(ObstacleKind::Wall, {0, 0, 14.2f}, 0, {12, 2, 0.4f})};
  return l;
}

// The closest any point of the legs comes to an obstacle, less half the
// vehicle's width: what the vehicle's side clears by.
float Clearance(const LevelLayout& layout, const LevelPlan& plan) {
  const std::vector<Footprint> footprints = FootprintsOf(layout);
  float least = 1e9f;
  for (const Leg& leg : plan.Legs())
    for (size_t k = 1; k < leg.path.size(); ++k)
      for (float t = 0; t <= 1; t += 0.05f) {
        const Point p = leg.path[k - 1] + (leg.path[k] - leg.path[k - 1]) * t;
        least = std::min(least, NearestDistance(footprints, p) - kCar.width / 2);
      }
  return least;
}

Point LastPoint(const LevelPlan& plan) { return plan.Legs().back().path.back(); }

TEST(LevelPlan, EachKindOfLevelEndsWithTheVehicleInItsPlace) {
  LevelLayout backIn = Bay();  // parked facing back the way the start came
  backIn.reverse = true;
  backIn.place.pose.yaw = 180;
  LevelLayout kerb;  // a gap between two cars in line at a kerb, the lane on the right
  kerb.parallel = true;
  kerb.start = {{3.2f, 0, -28}, 0};
  kerb.place = {{{0, 0, 0}, 0}, 2.8f, 9.1f};
  kerb.obstacles = {ParkedCar(-0.5f, 7.05f), ParkedCar(-0.5f, -7.05f),
                    At(ObstacleKind::Wall, {-2.0f, 0, 0}, 90, {40, 2, 0.4f})};
  LevelLayout course;
  course.hasPlace = false;
  course.start = {{0, 0, -30}, 0};
  course.finish = Volume{{{0, 0, 30}, 0}, {6, 3, 2}};
  const struct {
    const char* what;
    LevelLayout layout;
    Manoeuvre kind;
    bool backingLast;
  } cases[] = {{"a bay ahead", Bay(), Manoeuvre::Forward, false},
               {"a bay backed into", backIn, Manoeuvre::Reverse, true},
               {"a kerbside gap", kerb, Manoeuvre::Parallel, true},
               {"a course", course, Manoeuvre::Finish, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelPlan plan = LevelPlan::Make(c.layout, kCar);
    ASSERT_TRUE(plan.Ok()) << plan.Error();
    EXPECT_EQ(plan.Kind(), c.kind);
    ASSERT_FALSE(plan.Legs().empty());
    EXPECT_EQ(plan.Legs().back().reverse, c.backingLast);
    EXPECT_GT(Clearance(c.layout, plan), 0) << "the legs keep the vehicle off every obstacle";
    const Point goal = c.kind == Manoeuvre::Finish ? Flat(c.layout.finish->pose.position)
                                                   : Flat(c.layout.place.pose.position);
    EXPECT_NEAR(plan.Goal().x, goal.x, 1e-3f);
    EXPECT_NEAR(plan.Goal().z, goal.z, 1e-3f);
    // A parallel plan ends with the rear axle parked, half the wheelbase
    // short of the place's middle; every other ends in the middle itself.
    const float off = c.kind == Manoeuvre::Parallel ? kCar.wheelBase / 2 : 0;
    EXPECT_NEAR(Length(LastPoint(plan) - goal), off, 0.05f);
    EXPECT_GT(plan.Length(), 10);
  }
}

TEST(LevelPlan, TheRouteGoesRoundWhatStandsBetweenTheStartAndThePlace) {
  LevelLayout l = Bay();
  l.obstacles.push_back(At(ObstacleKind::Wall, {0, 0, -10}, 0, {8, 2, 0.4f}));
  const LevelPlan plan = LevelPlan::Make(l, kCar);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  EXPECT_GT(Clearance(l, plan), 0);
  EXPECT_GT(plan.Turning(), 30) << "a detour turns";
  const LevelPlan open = LevelPlan::Make(Bay(), kCar);
  EXPECT_LT(open.Turning(), 5) << "straight ahead does not";
  EXPECT_GT(plan.Length(), open.Length());
}

TEST(LevelPlan, APlaceThereIsNoWayIntoSaysSo) {
  LevelLayout shut = Bay();
  shut.obstacles.push_back(At(ObstacleKind::Wall, {0, 0, 5.8f}, 0, {12, 2, 0.4f}));
  for (bool reverse : {false, true}) {
    shut.reverse = reverse;
    const LevelPlan plan = LevelPlan::Make(shut, kCar);
    EXPECT_FALSE(plan.Ok());
    EXPECT_FALSE(plan.Error().empty());
    EXPECT_TRUE(plan.Legs().empty());
  }
}

TEST(LevelPlan, TheEnvelopeIsTheLargestOfEachFigure) {
  VehicleTemplate small, lorry;
  small.width = 2.1f;
  small.length = 4.0f;
  small.wheelBase = 2.5f;
  lorry.width = 1.8f;
  lorry.length = 9.5f;
  lorry.wheelBase = 5.6f;
  const VehicleEnvelope both = VehicleEnvelope::Of({small, lorry});
  EXPECT_FLOAT_EQ(both.width, 2.1f);
  EXPECT_FLOAT_EQ(both.length, 9.5f);
  EXPECT_FLOAT_EQ(both.wheelBase, 5.6f);
  EXPECT_FLOAT_EQ(both.turnRadius, std::max(VehicleEnvelope::Of(small).turnRadius,
                                            VehicleEnvelope::Of(lorry).turnRadius));
}

}  // namespace
}  // namespace ts::bot
