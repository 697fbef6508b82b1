// The level being made: every change one step to undo, a drag one step, a
// change that changes nothing none, and values kept to what a level file
// can hold, so the draft is always exactly what its file reads back as.

#include "editor/level_draft.h"

#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "content/layout_writer.h"

namespace ts {
namespace {

// Works the draft through its own calls and checks the layout it holds, with no scene or screen
// involved. Whole drafts are compared as the text the layout writer gives for them, so a
// difference in any written field shows up; single values are read back through the item that an
// add call returned or that a test names by kind and index. Undo is checked by counting steps, and
// limits by asking for far too much and reading what was kept.
std::string Text(const LevelDraft& d) { return WriteLevelLayout(d.Layout()); }

TEST(LevelDraft, EveryChangeIsOneStepToUndoAndRedo) {
  LevelDraft d = LevelDraft::New(false, VehicleType::Car, 1.8f, 4.2f);
  const std::string fresh = Text(d);
  EXPECT_FALSE(d.CanUndo());
  const DraftItem cone = d.AddObstacle(ObstacleKind::Cone, false, {2, 0, 0});
  d.Move(cone, {3, 0, 1});
  d.Turn(cone, 30);
  const std::string edited = Text(d);
  // Adding, moving and turning are three steps, so three undos reach the fresh text and leave
  // nothing more to undo.
  for (int i = 0; i < 3; ++i) d.Undo();
  EXPECT_EQ(Text(d), fresh);
  EXPECT_FALSE(d.CanUndo());
  for (int i = 0; i < 3; ++i) d.Redo();
  EXPECT_EQ(Text(d), edited);
  // One undo leaves a step to redo, which gives the title change below something to drop.
  d.Undo();
  d.SetTitle("Changed");
  EXPECT_FALSE(d.CanRedo()) << "a new change drops what was undone";
}

TEST(LevelDraft, ADragIsOneStepAndNoChangeIsNoStep) {
  LevelDraft d = LevelDraft::New(true, VehicleType::Car, 1.8f, 4.2f);
  const DraftItem gate = d.AddGate({0, 0, 5});
  const int revision = d.Revision();
  // The gate already stands at z 5, so the revision must not move.
  d.Move(gate, {0, 0, 5});
  EXPECT_EQ(d.Revision(), revision);
  d.BeginGesture();
  // Six moves, z 6 to 11, and the turn after them all fall between BeginGesture and EndGesture, so
  // one undo takes back both place and yaw.
  for (float z = 6; z < 12; z += 1) d.Move(gate, {0, 0, z});
  d.SetYaw(gate, 45);
  d.EndGesture();
  EXPECT_EQ(d.PoseOf(gate).position.z, 11);
  d.Undo();
  EXPECT_EQ(d.PoseOf(gate).position.z, 5) << "the whole drag went in one step";
  EXPECT_EQ(d.PoseOf(gate).yaw, 0);
  // The gate's adding was a step of its own, before the drag, so a second undo removes the gate
  // itself.
  d.Undo();
  EXPECT_FALSE(d.Has(gate));
}

TEST(LevelDraft, KeepsValuesAFileCanHold) {
  LevelDraft d = LevelDraft::New(false, VehicleType::Bus, 2.5f, 11);
  const DraftItem place{DraftItemKind::Place, 0};
  d.Resize(place, {100, 100});
  EXPECT_EQ(d.SizeOf(place).x, LayoutLimits::kMaxPlaceWidth);
  EXPECT_EQ(d.SizeOf(place).y, LayoutLimits::kMaxPlaceLength);
  const DraftItem wall = d.AddObstacle(ObstacleKind::Wall, false, {0, 0, 0});
  d.Move(wall, {1000, 0, -1000});
  EXPECT_EQ(d.PoseOf(wall).position.x, LevelDraft::kReach);
  EXPECT_EQ(d.PoseOf(wall).position.z, -LevelDraft::kReach);
  // Items may stand the full reach to either side of the centre, so the ground has to be at least
  // twice that across.
  EXPECT_GE(d.Layout().groundSize, 2 * LevelDraft::kReach) << "the ground grows to hold it";
  // A full turn is taken off and the rest kept to hundredths: 400.123 becomes 40.123, then 40.12.
  d.SetYaw(wall, 400.123f);
  EXPECT_FLOAT_EQ(d.PoseOf(wall).yaw, 40.12f);
  d.Move(wall, {1.23456f, 0, 2});
  // The \a is a control character, dropped from the title while the letters around it stay.
  d.SetTitle("Bell\ahop");
  EXPECT_EQ(d.Layout().title, "Bellhop");
  d.SetMinutes(500);
  EXPECT_EQ(d.Layout().timeLimitMinutes, LayoutLimits::kMostMinutes);
  auto back = ParseLevelLayout(Text(d), "draft.json", "draft");
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(WriteLevelLayout(*back.value), Text(d));
  // The draft must round the position itself when it is set; if only the writer rounded, the draft
  // would differ from its own file.
  EXPECT_FLOAT_EQ(back.value->obstacles[0].pose.position.x, d.PoseOf(wall).position.x);
}

TEST(LevelDraft, KeepsWhatEveryLevelNeeds) {
  LevelDraft parking = LevelDraft::New(false, VehicleType::Truck, 2.5f, 9);
  EXPECT_FALSE(parking.Removable({DraftItemKind::Start, 0}));
  EXPECT_FALSE(parking.Removable({DraftItemKind::Place, 0}));
  parking.Remove({DraftItemKind::Place, 0});
  EXPECT_TRUE(parking.Layout().hasPlace);
  EXPECT_FALSE(parking.CanAdd(DraftItemKind::Gate)) << "gates and stop bars are a course's";
  // A refused add gives back a default item, and the count below shows that nothing was put in.
  EXPECT_EQ(parking.AddGate({0, 0, 0}), DraftItem{});
  EXPECT_EQ(parking.Layout().gates.size(), 0u);

  LevelDraft course = LevelDraft::New(true, VehicleType::Bus, 2.5f, 11);
  EXPECT_EQ(course.Family(), VehicleType::Car) << "no course is driven by buses";
  // The family is held to both when a course is made and when it is changed later; a truck is
  // accepted, a bus leaves the car in place.
  course.SetFamily(VehicleType::Bus);
  EXPECT_EQ(course.Family(), VehicleType::Car);
  course.SetFamily(VehicleType::Truck);
  EXPECT_EQ(course.Family(), VehicleType::Truck);
  course.SetMinutes(3);
  EXPECT_FALSE(course.Layout().timeLimitMinutes) << "a course has no clock";
  const DraftItem bar = course.AddStopBar({0, 0, 8});
  EXPECT_EQ(course.Describe(bar), "stop bar 1");
  // The true asks for the heavy kind, which is named a concrete block rather than a barrier. Names
  // count from 1, though items count from 0.
  EXPECT_EQ(course.Describe(course.AddObstacle(ObstacleKind::Barrier, true, {1, 0, 2})),
            "concrete block 1");
  course.Remove(bar);
  EXPECT_TRUE(course.Layout().stopBars.empty());
}

TEST(LevelDraft, FreshTitlesAreNotTaken) {
  EXPECT_EQ(FreshTitle({}), "My level 1");
  // Other titles do not push the number up: three titles are taken here, yet the next is 3, not 4.
  EXPECT_EQ(FreshTitle({"My level 1", "My level 2", "Other"}), "My level 3");
}

}  // namespace
}  // namespace ts
