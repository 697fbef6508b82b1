// The generator makes the same layout for the same request, on every run and
// machine, and what it makes is a layout the game reads: a place or a finish
// line on the ground, the start clear of every obstacle. Harder requests make
// tighter places.

#include "level_generator/layout_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/content_loader.h"
#include "content/layout_likeness.h"
#include "content/layout_writer.h"

namespace ts {
namespace {

GeneratorRequest Request(bool course, float difficulty, uint64_t seed, const char* lot = "") {
  GeneratorRequest r;
  r.course = course;
  r.difficulty = difficulty;
  r.seed = seed;
  r.lot = lot;
  r.id = "made";
  r.setting = LevelSetting::Street;
  return r;
}

TEST(LayoutGenerator, SameRequestSameLayoutAndTheGameReadsIt) {
  const struct {
    bool course;
    const char* lot;
    bool backwards;
  } sorts[] = {{false, "bays ahead", false},  {false, "bays aside", true},
               {false, "bays behind", false}, {false, "angled bays", false},
               {false, "kerb", false},        {true, "", false}};
  for (const auto& sort : sorts)
    for (float difficulty : {0.0f, 0.5f, 1.0f}) {
      SCOPED_TRACE(std::string(sort.course ? "course" : sort.lot) + " at " +
                   std::to_string(difficulty));
      GeneratorRequest r = Request(sort.course, difficulty, 42, sort.lot);
      r.backwards = sort.backwards;
      const GeneratedLayout a = GenerateLayout(r), b = GenerateLayout(r);
      const std::string text = WriteLevelLayout(a.layout);
      EXPECT_EQ(text, WriteLevelLayout(b.layout));
      EXPECT_FALSE(a.titles.empty());
      EXPECT_FALSE(a.kind.empty());
      auto read = ParseLevelLayout(text, "made.json", "made");
      ASSERT_TRUE(read) << read.error << "\n" << text;
      const LevelLayout& l = *read.value;
      EXPECT_EQ(l.setting, LevelSetting::Street);
      EXPECT_EQ(l.hasPlace, !sort.course);
      EXPECT_EQ(l.finish.has_value(), sort.course);
      const float half = l.groundSize / 2;
      const Vec3 goal = sort.course ? l.finish->pose.position : l.place.pose.position;
      EXPECT_LT(std::fabs(goal.x), half);
      EXPECT_LT(std::fabs(goal.z), half);
      for (const Obstacle& o : l.obstacles) {
        // The start, seen from the obstacle, outside it by a metre.
        const Vec3 local = Quat::Yaw(-o.pose.yaw).Rotate(l.start.position - o.pose.position);
        EXPECT_TRUE(std::fabs(local.x) > o.size.x / 2 + 1 || std::fabs(local.z) > o.size.z / 2 + 1)
            << "an obstacle on the start at " << o.pose.position.x << ", " << o.pose.position.z;
      }
    }
}

TEST(LayoutGenerator, OtherSeedsOtherLayoutsAndHarderIsTighter) {
  int alike = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed)
    alike += LayoutsAlike(GenerateLayout(Request(false, 0.5f, seed, "bays aside")).layout,
                          GenerateLayout(Request(false, 0.5f, seed + 100, "bays aside")).layout);
  EXPECT_LE(alike, 1);
  float easy = 0, hard = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    easy += GenerateLayout(Request(false, 0.0f, seed, "bays ahead")).layout.place.width;
    hard += GenerateLayout(Request(false, 1.0f, seed, "bays ahead")).layout.place.width;
  }
  EXPECT_LT(hard, easy);
}

}  // namespace
}  // namespace ts
