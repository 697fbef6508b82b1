// The editor as the player works it: fingers and the mouse on the top view
// (a drag moves an item along the grid as one step to undo, the handle turns
// it, the ground pans, two fingers pinch, the wheel zooms), a level the bot
// cannot win that cannot be kept as finished, a bad code that changes
// nothing, and a proof cancelled halfway.

#include "editor/level_editor.h"

#include <gtest/gtest.h>

#include "content/layout_writer.h"
#include "editor/editor_scene.h"
#include "editor/editor_session.h"
#include "editor/share_code.h"
#include "platform/device/device_services.h"
#include "platform/ui/world_pointers.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

// Runs the editor scene in the engine and works it by clicking its buttons and handing pointer
// events to its view, then reads the results from the session's draft, its list of kept levels and
// the texts on screen. The fixture registers the scenes with a session that saves into a temporary
// folder, loads the editor and finds its component; the tests share that session with the scene,
// so a change made on either side is seen by the other. Positions on the ground are turned into
// pixels through the editor's current view, so they hold only until the view pans or zooms. A
// proof advances with the engine's frames and has to be run to its end before its result is read.
class LevelEditorTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Registering comes first, as the scene can be loaded by name only once the engine knows it.
    session = RegisterEditorScenes(engine.Scenes(), SourceContent(), dir.Path());
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kEditor));
    engine.RunFrames(2);
    editor = S().FindComponent<LevelEditor>();
    ASSERT_NE(editor, nullptr);
  }
  LevelDraft& Draft() { return session->Draft(); }
  void Pointer(WorldPointer::Phase phase, long long id, Vec2 pixel, float wheel = 0) {
    editor->Object().GetComponent<WorldPointers>()->Hand({phase, id, pixel, wheel});
  }
  // The top view is flat: ground x and z become its two axes, and height is left out.
  Vec2 PixelOf(Vec3 ground) const { return editor->View().ToPixel({ground.x, ground.z}); }
  void Drag(Vec2 from, Vec2 to, long long id = -1) {
    Pointer(WorldPointer::Phase::Down, id, from);
    // Moves come at each fifth of the way, so the last one already lies on the end point before
    // the pointer is lifted there.
    for (int i = 1; i <= 5; ++i)
      Pointer(WorldPointer::Phase::Move, id, from + (to - from) * (static_cast<float>(i) / 5));
    Pointer(WorldPointer::Phase::Up, id, to);
    engine.RunFrames(1);
  }
  // Frames until the proof under way is over.
  void Prove() {
    // The cap of 2000 frames turns a proof that never ends into a failure instead of a hang. The
    // assertion after it leaves only this helper, so the calling test still runs on.
    for (int i = 0; i < 2000 && editor->Proving(); ++i) engine.Frame();
    ASSERT_FALSE(editor->Proving());
  }

  test::TempDir dir;
  std::shared_ptr<EditorSession> session;
  // Borrowed from the loaded editor scene, not owned; a test that loads another scene should not
  // go on using it.
  LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, ADragMovesAnItemAlongTheGridAsOneStep) {
  ClickShown("/Canvas/Tools/Bottom/Add");
  ClickShown("/Canvas/AddItem/Panel/Barrier");
  engine.RunFrames(1);
  const DraftItem barrier{DraftItemKind::Obstacle, 0};
  const Vec3 at = Draft().PoseOf(barrier).position;
  // Pixels to one metre, the inverse of the view's scale, so that the drag can be given in metres
  // at any zoom.
  const float metre = 1 / editor->View().MetresPerPixel();
  Drag(PixelOf(at), PixelOf(at) + Vec2{3.3f * metre, 1.8f * metre});
  const Vec3 moved = Draft().PoseOf(barrier).position;
  // With steps of half a metre, 3.3 is nearest to 3.5 and 1.8 to 2.0.
  EXPECT_FLOAT_EQ(moved.x, at.x + 3.5f) << "snapped to the half metre";
  EXPECT_FLOAT_EQ(moved.z, at.z + 2.0f);
  EXPECT_EQ(Text("/Canvas/Tools/Side/Name"), "barrier 1");
  ClickShown("/Canvas/Tools/Bottom/Undo");
  EXPECT_EQ(Draft().PoseOf(barrier).position.x, at.x) << "the whole drag was one step";
  // Adding the barrier was an earlier step, so undoing the drag must not take it away too.
  EXPECT_TRUE(Draft().Has(barrier));
}

TEST_F(LevelEditorTest, TheHandleTurnsTheChosenItemInSteps) {
  ClickShown("/Canvas/Tools/Bottom/Add");
  ClickShown("/Canvas/AddItem/Panel/Wall");
  engine.RunFrames(1);
  const DraftItem wall{DraftItemKind::Obstacle, 0};
  // The handle's distance is set in pixels, so its place on the ground depends on the view; the
  // result holds ground x and z, hence y goes in as z below.
  const Vec2 handle = TurnHandle(Draft(), wall, EditorStage::kHandlePixels, editor->View());
  const Vec3 centre = Draft().PoseOf(wall).position;
  // Round to the right of the wall: a quarter turn, and a little more.
  Drag(PixelOf({handle.x, 0, handle.y}), PixelOf(centre + Vec3{10, 0, -1}));
  // The drag ends 10 m to the right and 1 m back from the centre, 5.71 degrees off a quarter turn.
  // In steps of 15 that is 0.38 of a step, which rounds to none, so 90 is expected.
  EXPECT_FLOAT_EQ(Draft().PoseOf(wall).yaw, 90 + 15 * std::round(-5.71f / 15));
  EXPECT_EQ(Draft().PoseOf(wall).position.x, centre.x) << "turned, not moved";
}

TEST_F(LevelEditorTest, TheGroundPansAndFingersOrTheWheelZoom) {
  const TopViewPose before = editor->View().pose;
  const Vec2 middle{640, 360};
  // Bare ground beside the lane: the view follows the drag.
  Drag(middle + Vec2{-300, 200}, middle + Vec2{-200, 200});
  // Dragging to the right pulls the ground along, so the view's own x goes down.
  EXPECT_LT(editor->View().pose.x, before.x);
  EXPECT_EQ(editor->View().pose.height, before.height);
  // Two fingers drawn apart: closer.
  Pointer(WorldPointer::Phase::Down, 1, middle + Vec2{-50, 300});
  // The fingers start 100 pixels apart and end 200 apart, which halves the view's height. Separate
  // ids keep them two pointers, and both are lifted before the wheel is tried.
  Pointer(WorldPointer::Phase::Down, 2, middle + Vec2{50, 300});
  Pointer(WorldPointer::Phase::Move, 1, middle + Vec2{-100, 300});
  Pointer(WorldPointer::Phase::Move, 2, middle + Vec2{100, 300});
  Pointer(WorldPointer::Phase::Up, 1, middle + Vec2{-100, 300});
  Pointer(WorldPointer::Phase::Up, 2, middle + Vec2{100, 300});
  EXPECT_NEAR(editor->View().pose.height, before.height / 2, before.height * 0.05f);
  const float pinched = editor->View().pose.height;
  Pointer(WorldPointer::Phase::Wheel, -1, middle, -1);
  EXPECT_GT(editor->View().pose.height, pinched);
  // Panning and zooming change only the view; a revision here would mean that a drag on bare
  // ground had edited the level.
  EXPECT_EQ(Draft().Revision(), 0) << "the level itself is as it was";
}

TEST_F(LevelEditorTest, ALevelTheBotCannotWinIsNeverKeptAsFinished) {
  // A wall right across the way in.
  ClickShown("/Canvas/Tools/Bottom/Add");
  ClickShown("/Canvas/AddItem/Panel/Wall");
  engine.RunFrames(1);
  const DraftItem wall{DraftItemKind::Obstacle, 0};
  // The wall is set through the draft rather than by dragging, which gives it an exact place and a
  // 30 m width without depending on grid or view.
  Draft().Move(wall, {0, 0, 4});
  Draft().Resize(wall, {30, 0.4f});
  ClickShown("/Canvas/Tools/Actions/Save");
  EXPECT_TRUE(Shown("/Canvas/Proof"));
  Prove();
  EXPECT_EQ(Text("/Canvas/Result/Panel/Title"), "The bot could not win it");
  EXPECT_FALSE(Shown("/Canvas/Result/Panel/Save"));
  // Checked before the player chooses anything, so a failed proof alone may not leave a finished
  // level behind.
  for (const MyLevels::Entry& e : session->Levels().List()) EXPECT_TRUE(e.draft) << e.id;
  ClickShown("/Canvas/Result/Panel/KeepDraft");
  // Exactly one entry is expected, marked as a draft and carrying the reason it is not finished.
  const std::vector<MyLevels::Entry> kept = session->Levels().List();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].draft);
  EXPECT_NE(kept[0].why.find("the bot"), std::string::npos) << kept[0].why;
  // Saving again still proves first, and still keeps nothing as finished.
  ClickShown("/Canvas/Tools/Actions/Save");
  Prove();
  for (const MyLevels::Entry& e : session->Levels().List()) EXPECT_TRUE(e.draft) << e.id;
}

TEST_F(LevelEditorTest, ABadCodeChangesNothingAndAGoodOneIsProvenThenKept) {
  ClickShown("/Canvas/Tools/Bottom/Add");
  ClickShown("/Canvas/AddItem/Panel/Cone");
  engine.RunFrames(1);
  const std::string before = WriteLevelLayout(Draft().Layout());
  // The device's copied text is what the Paste button reads, so a code is put there before each
  // click.
  engine.Device().CopyText("1eNq-not-a-level");
  ClickShown("/Canvas/Tools/Actions/Paste");
  engine.RunFrames(1);
  // A prefix test: the status line must open with "level code: ", whatever the rest says.
  EXPECT_EQ(Text("/Canvas/Tools/Status/Line").rfind("level code: ", 0), 0u)
      << Text("/Canvas/Tools/Status/Line");
  // The cone placed earlier makes this comparison count, since a paste that emptied or replaced
  // the level would change the text.
  EXPECT_EQ(WriteLevelLayout(Draft().Layout()), before);
  EXPECT_FALSE(editor->Proving());
  EXPECT_TRUE(session->Levels().List().empty());

  const LevelLayout& shared = *SourceContent()->Layout("car_00");
  engine.Device().CopyText(ShareCode::Of(shared));
  ClickShown("/Canvas/Tools/Actions/Paste");
  EXPECT_TRUE(editor->Proving()) << "proven before it can be played";
  Prove();
  engine.RunFrames(1);
  std::vector<MyLevels::Entry> kept = session->Levels().List();
  ASSERT_EQ(kept.size(), 2u) << "the level on the table kept as a draft, the code's as finished";
  // The list gives the pasted level first and the draft second, and the checks by index rely on
  // that order.
  EXPECT_FALSE(kept[0].draft);
  EXPECT_EQ(kept[0].layout.title, shared.title);
  EXPECT_TRUE(kept[1].draft);
}

TEST_F(LevelEditorTest, ACancelledProofLeavesEverythingAsItWas) {
  ClickShown("/Canvas/Tools/Actions/ProveIt");
  engine.RunFrames(3);
  // Makes sure the proof is still under way after three frames; had it ended already, the cancel
  // would test nothing.
  ASSERT_TRUE(editor->Proving());
  EXPECT_FALSE(Shown("/Canvas/Tools")) << "the buttons wait under the proof";
  ClickShown("/Canvas/Proof/Cancel");
  EXPECT_FALSE(editor->Proving());
  EXPECT_TRUE(Shown("/Canvas/Tools"));
  // Cancelling must clear the session's proof as well as the screen, and must keep no level, not
  // even as a draft.
  EXPECT_FALSE(session->proof.has_value());
  EXPECT_TRUE(session->Levels().List().empty());
}

TEST_F(LevelEditorTest, ACourseTriedOrPlayedForItselfOffersNoVideoToSkipALostLevel) {
  // Draft() gives a reference, so this replaces the session's own draft with a course, before
  // either scene is loaded.
  Draft() = LevelDraft::New(true, VehicleType::Car, 1.8f, 4.2f);
  for (std::string_view scene : {scene_names::kTryLevel, scene_names::kPlayMyLevel}) {
    SCOPED_TRACE(std::string(scene));
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunFrames(2);
    SceneObject* retry = At("/Canvas/LevelFailed/Panel/Buttons/Retry");
    SceneObject* skip = At("/Canvas/LevelFailed/Panel/Buttons/SkipVideo");
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(skip, nullptr);
    // No level is lost in this test, so the buttons' own switches are read rather than whether
    // they are shown. Retry being on shows that the skip button is off by itself, not along with
    // its neighbours.
    EXPECT_TRUE(retry->ActiveSelf());
    EXPECT_FALSE(skip->ActiveSelf()) << "a lost level of one's own is skipped by no video";
  }
}

}  // namespace
}  // namespace ts
