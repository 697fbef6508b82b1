// The aids and announcements in the game's real level scenes: what the HUD
// says as a level starts, the aids on in the first levels of each list and
// off later unless the player asks for them, the parked cue and the top view
// on a real parking place.

#include "scenes/level_hud_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level_ui/level_effects.h"
#include "level_ui/level_hud.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_layout.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "vehicle/car_input.h"
#include "vehicle/guide_lines.h"
#include "vehicle/level_manager.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {
namespace {

class LevelHudScenes : public test::GameSceneTest {
 protected:
  void TearDown() override { LevelManager::lvl = 0; }
  void Open(std::string_view scene, int level) {
    P().SetInt("CarLevelID", level);
    P().SetInt("BusLevelID", level);
    P().SetInt("2Level", level);
    LevelManager::lvl = level;
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunSeconds(0.5);
  }
  SceneObject& Vehicle() { return *S().FindWithTag("Player"); }
  SceneObject& Place(int level) {
    return *At("/LevelLoader/Levels/Level " + std::to_string(level) + "/Place");
  }
  // Puts the vehicle, stopped, on the place, `along` metres before its middle.
  void PutBefore(SceneObject& place, float along) {
    Vec3 at = place.WorldPosition() - place.Forward() * along;
    at.y = Vehicle().WorldPosition().y;
    Vehicle().GetComponent<RigidBody>()->Teleport(at, place.WorldRotation());
  }
};

// Every level scene names its level as it starts and, in a first level,
// says what to do; the banner goes after a few seconds.
TEST_F(LevelHudScenes, EveryLevelSceneAnnouncesItsLevel) {
  for (std::string_view scene : {scene_names::kCarDay, scene_names::kBusNight, scene_names::kCourse,
                                 scene_names::kGamePlay, scene_names::kDayCar}) {
    SCOPED_TRACE(std::string(scene));
    Open(scene, 0);
    EXPECT_TRUE(Shown("/Canvas/LevelBanner"));
    EXPECT_EQ(Text("/Canvas/LevelBanner/Name"), "Level 1");
    EXPECT_FALSE(Text("/Canvas/LevelBanner/Title").empty());
    EXPECT_TRUE(Shown("/Canvas/Hint"));
    EXPECT_FALSE(Text("/Canvas/Hint/Text").empty());
    engine.RunSeconds(3.5);
    EXPECT_FALSE(Shown("/Canvas/LevelBanner"));
    EXPECT_TRUE(Shown("/Canvas/Hint"));
  }
  Open(scene_names::kCarDay, 4);
  EXPECT_EQ(Text("/Canvas/LevelBanner/Name"), "Level 5");
  EXPECT_FALSE(Shown("/Canvas/Hint")) << "no hints after the first levels";
}

// The first levels' hint lies inside the screen and over no other text, in
// landscape and, where the level can be played so, in portrait ("control" 1).
TEST_F(LevelHudScenes, TheHintCoversNoOtherTextInEitherLayout) {
  using namespace scene_names;
  const struct {
    std::string_view scene;
    int control;
  } cases[] = {{kCarDay, 0}, {kCarDay, 1},   {kBusNight, 0},    {kDayCar, 0},     {kDayCar, 1},
               {kCourse, 0}, {kGamePlay, 0}, {kTruckCourse, 0}, {kTruckCourse, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.control == 1 ? " in portrait" : " in landscape"));
    P().SetInt("control", c.control);
    Open(c.scene, 0);
    engine.RunSeconds(3.6);  // the banner has gone, the hint stays a while
    ASSERT_TRUE(Shown("/Canvas/Hint"));
    const int width = c.control == 1 ? 720 : 1280, height = c.control == 1 ? 1280 : 720;
    UiLayout layout;
    layout.Build(S(), width, height);
    const SceneObject* hint = At("/Canvas/Hint");
    const Rect h = layout.Elements()[static_cast<size_t>(layout.Find(hint))].rect;
    EXPECT_GE(h.x, 0);
    EXPECT_LE(h.x + h.w, static_cast<float>(width));
    for (const UiElement& e : layout.Elements()) {
      const Label* label = e.object->GetComponent<Label>();
      bool inHint = false;
      for (const SceneObject* o = e.object; o; o = o->Parent()) inHint = inHint || o == hint;
      if (!label || label->text.empty() || inHint) continue;
      const Rect& r = e.rect;
      const bool apart =
          r.x + r.w <= h.x || h.x + h.w <= r.x || r.y + r.h <= h.y || h.y + h.h <= r.y;
      EXPECT_TRUE(apart) << e.object->Name() << " \"" << label->text << "\"";
    }
  }
}

// The hit counter reads "hits 0 / 4" with its sign, and goes on counting in
// the label the obstacles write; the clock has its sign.
TEST_F(LevelHudScenes, TheHitCountAndTheClockExplainThemselves) {
  Open(scene_names::kCarDay, 3);  // a level with a clock
  EXPECT_EQ(Text("/Canvas/HitsWord"), "hits");
  EXPECT_EQ(Text("/Canvas/CollisionCount"), "0");
  EXPECT_EQ(Text("/Canvas/HitsLimit"), "/ 4");
  EXPECT_TRUE(Shown("/Canvas/HitsSign"));
  EXPECT_TRUE(Shown("/Canvas/TimeDownMenu/ClockSign"));
  EXPECT_TRUE(Shown("/Canvas/TimeDownMenu/Time"));
}

// Reverse gear in: the guide lines show in a first level and not in a later
// one, unless the player switched them on everywhere.
TEST_F(LevelHudScenes, TheGuideLinesHelpInTheFirstLevelsAndWhereverThePlayerWants) {
  const struct {
    int level, stored;  // -1: never switched
    bool shown;
  } cases[] = {{0, -1, true},
               {2, -1, true},
               {4, -1, false},
               {4, ParkingAidSettings::kAlways, true},
               {0, ParkingAidSettings::kOff, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", stored " + std::to_string(c.stored));
    if (c.stored >= 0) P().SetInt(ParkingAidSettings::Key(ParkingAid::GuideLines), c.stored);
    Open(scene_names::kCarDay, c.level);
    Click("/Canvas/Controls/Gear");
    engine.RunFrames(3);
    const GuideLines& guides = *At("/GuideLines")->GetComponent<GuideLines>();
    EXPECT_EQ(guides.Shows() == GuideLines::Showing::Behind, c.shown);
  }
}

// On the place: the "IN" badge and the place's second pattern while the
// vehicle is fully in, the top view framing the place round it.
TEST_F(LevelHudScenes, OnThePlaceTheCueShowsAndTheTopViewFramesThePlace) {
  Open(scene_names::kCarDay, 0);
  SceneObject& place = Place(0);
  EXPECT_FALSE(Shown("/Canvas/ParkedBadge"));
  PutBefore(place, 0);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(Shown("/Canvas/ParkedBadge"));
  EXPECT_EQ(Text("/Canvas/ParkedBadge/Text"), "IN");
  EXPECT_TRUE(place.FindChild("InPattern")->ActiveInHierarchy());

  PutBefore(place, 9);  // backed out, a little in front of the place
  Click("/Canvas/Controls/Camera");
  engine.RunSeconds(1.5);
  EXPECT_FALSE(Shown("/Canvas/ParkedBadge"));
  EXPECT_FALSE(place.FindChild("InPattern")->ActiveInHierarchy());
  const Camera& top = *Vehicle().FindChild("Camera1")->GetComponent<Camera>();
  ASSERT_TRUE(top.Enabled());
  const SceneObject& eye = top.Object();
  const float tanV = std::tan(top.fieldOfView * 0.5f * kDegToRad);
  const SceneObject& marking = *place.FindChild("Marking");
  const Vec3 size = marking.GetComponent<MeshRenderer>()->mesh.size;
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      const Vec3 corner =
          marking.WorldPosition() + marking.WorldRotation().Rotate({sx * size.x, 0, sz * size.z});
      const Vec3 local = eye.WorldRotation().Inverse().Rotate(corner - eye.WorldPosition());
      EXPECT_GT(local.z, 0);
      EXPECT_LE(std::fabs(local.x / (local.z * tanV * top.aspect)), 1) << sx << ", " << sz;
      EXPECT_LE(std::fabs(local.y / (local.z * tanV)), 1) << sx << ", " << sz;
    }
}

}  // namespace
}  // namespace ts
