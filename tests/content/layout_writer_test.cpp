// A layout written out reads back as the same layout: every shipped layout
// goes through the writer and the reader and is written the same again, with
// its setting, its manoeuvre and the obstacles' own sizes and colours kept.

#include "content/layout_writer.h"

#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "support/source_assets.h"

namespace ts {
namespace {

TEST(LayoutWriter, EveryShippedLayoutReadsBackAsItWasWritten) {
  const GameContent content = GameContent::Load(SourceAssetsDir());
  ASSERT_TRUE(content.Ok());
  const Catalogue& c = content.Catalog();
  int seen = 0;
  for (const auto* levels : {&c.car.levels, &c.bus.levels, &c.truck.levels, &c.jeep.levels,
                             &c.pack2.levels, &c.course.levels, &c.truckMenu.levels})
    for (const std::string& id : *levels) {
      const LevelLayout* layout = content.Layout(id);
      ASSERT_NE(layout, nullptr) << id;
      const std::string text = WriteLevelLayout(*layout);
      auto again = ParseLevelLayout(text, id + ".json", id);
      ASSERT_TRUE(again) << id << ": " << again.error << "\n" << text;
      EXPECT_EQ(WriteLevelLayout(*again.value), text) << id;
      EXPECT_EQ(again.value->setting, layout->setting) << id;
      EXPECT_EQ(again.value->obstacles.size(), layout->obstacles.size()) << id;
      EXPECT_EQ(again.value->gates.size(), layout->gates.size()) << id;
      EXPECT_EQ(again.value->reverse, layout->reverse) << id;
      EXPECT_EQ(again.value->parallel, layout->parallel) << id;
      EXPECT_EQ(again.value->timeLimitMinutes, layout->timeLimitMinutes) << id;
      ++seen;
    }
  EXPECT_GT(seen, 0);
}

TEST(LayoutWriter, WritesWhatTheReaderWouldNotGuess) {
  LevelLayout l;
  l.id = "x";
  l.title = "A \"quoted\" title";
  l.setting = LevelSetting::Depot;
  l.start = {{0, 0, -10}, 0};
  l.hasPlace = true;
  // The third decimal is there to be lost: 1.234 has to come out as 1.23.
  l.place = {{{1.234f, 0, 8}, 90}, 3.0f, 6.5f};
  Obstacle cone;
  cone.kind = ObstacleKind::Cone;
  // At two decimals -0.004 rounds to zero but keeps its sign, so a plain print would give -0.
  cone.pose = {{-0.004f, 0, 2}, 0};
  cone.size = DefaultObstacleSize(ObstacleKind::Cone);
  Obstacle wall = cone;
  // The copied cone has the default size of a cone and yaw 0; both are replaced so that the wall's
  // text must carry them.
  wall.kind = ObstacleKind::Wall;
  wall.size = {8, 2, 0.4f};
  wall.pose.yaw = 45;
  l.obstacles = {cone, wall};
  const std::string text = WriteLevelLayout(l);
  EXPECT_NE(text.find("\"setting\": \"depot\""), std::string::npos) << text;
  EXPECT_NE(text.find("A \\\"quoted\\\" title"), std::string::npos) << text;
  EXPECT_NE(text.find("[1.23, 0, 8]"), std::string::npos) << "centimetres: " << text;
  EXPECT_NE(text.find("{\"kind\": \"cone\", \"position\": [0, 0, 2]}"), std::string::npos)
      << "no -0, no default yaw or size: " << text;
  EXPECT_NE(text.find("\"yaw\": 45, \"size\": [8, 2, 0.4]"), std::string::npos) << text;
  ASSERT_TRUE(ParseLevelLayout(text, "x.json", "x")) << text;
}

// What the shipped layouts never use still survives a round trip: a player's
// own level keeps its family, its concrete blocks and see-through colours.
TEST(LayoutWriter, KeepsTheFamilyHeavyBarriersAndAColoursAlpha) {
  LevelLayout l;
  l.start = {{0, 0, -10}, 0};
  l.place = {{{0, 0, 8}, 0}, 3.0f, 6.5f};
  l.family = VehicleType::Bus;
  Obstacle block;
  block.kind = ObstacleKind::Barrier;
  block.size = DefaultObstacleSize(ObstacleKind::Barrier);
  block.heavy = true;
  block.color = Color{0.2f, 0.4f, 0.6f, 0.5f};
  l.obstacles = {block};
  auto again = ParseLevelLayout(WriteLevelLayout(l), "x.json", "x");
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(again.value->family, VehicleType::Bus);
  ASSERT_EQ(again.value->obstacles.size(), 1u);
  EXPECT_TRUE(again.value->obstacles[0].heavy);
  EXPECT_FLOAT_EQ(again.value->obstacles[0].color->a, 0.5f);
}

}  // namespace
}  // namespace ts
