// How hard a level rates, part by part: each part rises as the level gets
// harder in its own way, and stays within its share of the 100.

#include "bot/level_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ts::bot {
namespace {

const VehicleEnvelope kCar{1.9f, 4.6f, 2.8f, 4.4f};

Obstacle ParkedCar(float x, float z) {
  Obstacle o;
  o.kind = ObstacleKind::ParkedCar;
  o.pose = {{x, 0, z}, 0};
  o.size = {1.8f, 1.5f, 4.4f};
  return o;
}

// A bay straight ahead of the start, `across` and `along` metres over the
// car, with a parked car `gap` metres off each side of the place.
LevelLayout Bay(float across, float along, float gap) {
  LevelLayout l;
  l.start = {{0, 0, -25}, 0};
  l.place = {{{0, 0, 10}, 0}, kCar.width + across, kCar.length + along};
  const float x = l.place.width / 2 + gap + 0.9f;
  l.obstacles = {ParkedCar(-x, 10), ParkedCar(x, 10)};
  return l;
}

LevelRating Rate(const LevelLayout& l, std::optional<float> clock = std::nullopt) {
  const LevelPlan plan = LevelPlan::Make(l, kCar);
  EXPECT_TRUE(plan.Ok()) << plan.Error();
  return RateLevel(l, plan, kCar, clock);
}

TEST(LevelRating, ATighterPlaceFitsHarderAndCloserNeighboursHemItIn) {
  const struct {
    const char* what;
    float across, along, gap;
    float fit;
  } cases[] = {{"roomy", 1.8f, 2.8f, 2.5f, 0},
               {"as tight as it gets", 0.4f, 0.4f, 0.1f, 25},
               {"tighter still counts no more", 0.2f, 0.1f, 0.1f, 25},
               {"halfway across and along", 1.1f, 1.6f, 1.0f, 12.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelRating r = Rate(Bay(c.across, c.along, c.gap));
    EXPECT_NEAR(r.widthMargin, c.across, 1e-3f);
    EXPECT_NEAR(r.lengthMargin, c.along, 1e-3f);
    EXPECT_NEAR(r.fit, c.fit, 1e-3f);
    // The neighbours stand `gap` off the place, and the car in the middle of
    // the place half its spare width further in: 15 at 0.3 m, none at 2.5 m.
    const float nearest = c.gap + c.across / 2;
    EXPECT_NEAR(r.hemmed, 15 * std::clamp((nearest - 2.5f) / (0.3f - 2.5f), 0.0f, 1.0f), 0.1f);
  }
  EXPECT_GT(Rate(Bay(0.8f, 1.0f, 0.5f)).Total(), Rate(Bay(1.4f, 2.0f, 1.5f)).Total());
}

TEST(LevelRating, BackingInAndAShortClockRateHarder) {
  LevelLayout forwards = Bay(1, 1.5f, 1), backwards = forwards;
  backwards.reverse = true;
  backwards.place.pose.yaw = 180;
  EXPECT_EQ(Rate(forwards).manoeuvre, 0);
  EXPECT_EQ(Rate(backwards).manoeuvre, 4);
  const LevelRating noClock = Rate(forwards);
  EXPECT_EQ(noClock.clock, 0);
  const float estimate = noClock.estimateSeconds;
  ASSERT_GT(estimate, 6);
  EXPECT_NEAR(Rate(forwards, 3 * estimate).clock, 0, 1e-3f) << "three times the time: easy";
  EXPECT_NEAR(Rate(forwards, estimate).clock, 8, 1e-3f) << "no time to spare: the most";
  EXPECT_NEAR(Rate(forwards, 2 * estimate).clock, 4, 1e-3f);
}

TEST(LevelRating, ACourseCountsItsLengthGatesAndStopBarsNotAPlace) {
  LevelLayout course;
  course.hasPlace = false;
  course.start = {{0, 0, -30}, 0};
  course.finish = Volume{{{0, 0, 30}, 0}, {6, 3, 2}};
  const LevelRating plain = Rate(course);
  EXPECT_EQ(plain.fit, 0);
  EXPECT_EQ(plain.hemmed, 0);
  EXPECT_EQ(plain.clock, 0);
  for (int k = 0; k < 3; ++k) course.gates.push_back({{{0, 0, -10.0f + 10 * k}, 0}, {6, 3, 12}});
  course.stopBars.push_back({{{0, 0, 20}, 0}, {6, 3, 10}});
  const LevelRating gated = Rate(course);
  EXPECT_NEAR(gated.course - plain.course, 16, 1e-3f) << "4 for each gate and bar";
  EXPECT_LE(gated.Total(), 100);
  EXPECT_EQ(gated.Manoeuvres(course, LevelPlan::Make(course, kCar)), "3 gates, 1 stop bar");
}

TEST(LevelRating, EveryPartStaysWithinItsShare) {
  LevelLayout hardest = Bay(0.2f, 0.2f, 0.2f);
  hardest.reverse = true;
  hardest.place.pose.yaw = 180;
  for (float x = -8; x <= 8; x += 2.2f)
    for (float z : {-18.0f, -12.0f, -6.0f})
      if (std::fabs(x) > 2.5f) hardest.obstacles.push_back(ParkedCar(x, z));
  const LevelRating r = Rate(hardest, 1);
  EXPECT_LE(r.fit, 25);
  EXPECT_LE(r.hemmed, 15);
  EXPECT_LE(r.way, 25);
  EXPECT_LE(r.turns, 15);
  EXPECT_LE(r.manoeuvre, 8);
  EXPECT_LE(r.clock, 8);
  EXPECT_LE(r.Total(), 100);
  EXPECT_GT(r.way, Rate(Bay(0.2f, 0.2f, 0.2f)).way) << "cars along the way";
}

}  // namespace
}  // namespace ts::bot
