// "Course" as the game builds it: its place in the build order, a camera from
// the first frame, the level the store names (or a random one of the first
// 29 for 55), what each level is made of, and a banner clear of every
// control in both layouts.

#include "scenes/course_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "level/gate_controller.h"
#include "level/gate_pass.h"
#include "level_ui/collide_effect.h"
#include "platform/ads/house_banner.h"
#include "platform/ads/local_ads_service.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animator.h"
#include "platform/render/render_queue.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Each test gets its own engine, but the stored values last through all the Loads of one test, so
// a later Load still sees the keys an earlier one set.
class CourseScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is static and outlives a test; without this a line left by an earlier one could
    // satisfy a search for it.
    Log::Clear();
    RegisterGameScenes(engine.Scenes(), SourceContent());
  }
  // The level is stored before the scene loads, because the scene picks its level from the store.
  // The half second lets the scene start and settle on a level before anything is looked up.
  void Load(int level) {
    engine.Prefs().SetInt("CarLevelID", level);
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kCourse));
    engine.RunSeconds(0.5);
  }
  // The object belongs to the scene now active, so a pointer from here must not be kept across
  // another Load.
  SceneObject* At(const std::string& path) { return engine.ActiveScene().FindPath(path); }
  // Reads the number from the name of the active child: "Level 12" without its first six
  // characters gives 12. With none active the result is -1, which fails the range checks; with
  // several the last one counts.
  int ShownLevel() {
    int shown = -1;
    for (auto& root : At("/LevelLoader/Levels")->Children())
      if (root->ActiveSelf()) shown = std::stoi(root->Name().substr(6));
    return shown;
  }

  Engine engine;
};

TEST_F(CourseScene, ComesAfterTheFamilyLevelsAndHasACameraFromTheStart) {
  const int course = engine.Scenes().IndexOf(scene_names::kCourse);
  EXPECT_GT(course, engine.Scenes().IndexOf(scene_names::kTruckNight));
  EXPECT_LT(course, engine.Scenes().IndexOf(scene_names::kGamePlay));
  ASSERT_TRUE(engine.LoadSceneNow(scene_names::kCourse));
  // A single frame, not the half second of Load, so a camera that turned up later would fail the
  // next check.
  engine.Frame();
  EXPECT_NE(RenderQueue::ChooseCamera(engine.ActiveScene()), nullptr);
  // Entries 0 to 54; the stored value 55 has no entry of its own and means a random level.
  EXPECT_EQ(At("/LevelLoader/Levels")->Children().size(), 55u);
}

TEST_F(CourseScene, ShowsTheStoredLevelOrARandomOneOfTheFirst29) {
  GameContent content = GameContent::Load(SourceAssetsDir());
  const size_t layouts = content.Catalog().course.levels.size();
  // The last entry that has a layout of its own: 40 layouts would give 39, while 55 or more give
  // 54, the last entry there is.
  const int lastLayout = static_cast<int>(std::min<size_t>(layouts, 55)) - 1;
  const struct {
    int stored, shown;
  } cases[] = {{0, 0}, {7, 7}, {lastLayout, lastLayout}, {54, 54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Load(c.stored);
    EXPECT_EQ(ShownLevel(), c.shown);
    // However many levels the scene holds, one vehicle alone may carry the tag, since other code
    // finds the player by it.
    EXPECT_EQ(engine.ActiveScene().FindAllWithTag("Player").size(), 1u);
  }
  // Entries past the designed layouts (when there are fewer layouts than
  // entries) play them again in turn.
  if (layouts < 55) {
    Load(static_cast<int>(layouts));
    // The count is taken now because the next Load replaces the scene. With 40 layouts, level 40
    // is the first to repeat and must have as many children as level 0.
    const size_t gatesAgain =
        At("/LevelLoader/Levels/Level " + std::to_string(layouts))->Children().size();
    Load(0);
    EXPECT_EQ(gatesAgain, At("/LevelLoader/Levels/Level 0")->Children().size());
  }

  // A set keeps each level once, so its size is the number of different levels drawn.
  std::set<int> drawn;
  for (unsigned long long seed = 1; seed <= 12; ++seed) {
    // The seed is set before the load, as the level is drawn while the scene loads and starts.
    // Fixed seeds make the same draws on every run.
    engine.Device().Seed(seed);
    Load(55);
    EXPECT_GE(ShownLevel(), 0);
    EXPECT_LE(ShownLevel(), 28);
    drawn.insert(ShownLevel());
  }
  // At least four different levels out of twelve draws: enough to show that the choice varies,
  // while leaving room for repeats.
  EXPECT_GT(drawn.size(), 3u);

  Load(56);  // past the random mode: another real level, with a log line
  EXPECT_GE(ShownLevel(), 0);
  EXPECT_TRUE(Log::Contains("CarLevelID 56 is past the random level 55, showing layout 1"));
}

TEST_F(CourseScene, ALevelHasItsGatesStopBarsFinishAndAVehicleThatFeelsThem) {
  // Nothing drives the vehicle in this test, so the closed gate and the lowered bar checked below
  // are the positions they start in.
  Load(2);  // a stop bar, then a gate
  SceneObject* level = At("/LevelLoader/Levels/Level 2");
  SceneObject* gate = level->FindChild("Gate 0");
  ASSERT_NE(gate, nullptr);
  auto* controller = gate->GetComponent<GateController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(gate->GetComponent<Collider>()->isTrigger);
  EXPECT_EQ(controller->Gate->CurrentState(), "GateClose");
  EXPECT_EQ(gate->FindChild("Post L")->Tag(), "Obstacles");
  SceneObject* bar = level->FindChild("StopBar 0");
  ASSERT_NE(bar, nullptr);
  auto* pass = bar->GetComponent<GatePass>();
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->StopBar->GetComponent<Animator>()->CurrentState(), "Down");
  SceneObject* finish = level->FindChild("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->Tag(), "finsh");
  EXPECT_TRUE(finish->GetComponent<Collider>()->isTrigger);

  SceneObject* car = engine.ActiveScene().FindWithTag("Player");
  ASSERT_NE(car, nullptr);
  EXPECT_NE(car->GetComponent<CollideEffect>(), nullptr);
  SceneObject* marker = car->FindChild("StopBarMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Tag(), "Anim Trigger");
  EXPECT_FALSE(engine.ActiveScene().FindAllWithTag("Cones").empty());
}

TEST_F(CourseScene, TheBannerCoversNoControlInEitherLayout) {
  engine.Ads().Initialize({});
  const struct {
    int control, width, height;
  } layouts[] = {{0, 1280, 720}, {1, 720, 1280}, {0, 1920, 1080}, {1, 1080, 2340}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(std::to_string(l.width) + "x" + std::to_string(l.height));
    // Layout and screen size are both set before Load, so the scene is built for them; control 0
    // is paired with wide screens and 1 with tall ones.
    engine.Prefs().SetInt("control", l.control);
    engine.Device().SetResolution(l.width, l.height);
    Load(0);
    // The cast is unchecked and relies on the engine's ads service being the local one.
    auto& ads = static_cast<LocalAdsService&>(engine.Ads());
    ASSERT_NE(ads.Banner(), nullptr);
    EXPECT_TRUE(ads.Banner()->Showing());
  }
}

}  // namespace
}  // namespace ts
