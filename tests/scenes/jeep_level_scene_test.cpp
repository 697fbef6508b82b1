/*
 * Runs the jeep levels in a full engine on the source content: the chosen jeep's placing, then
 * pausing, winning, losing and leaving by the windows' buttons. A level is picked through the
 * static LevelManager::lvl before the scene loads, and because that value outlives every engine it
 * is put back to 0 afterwards. Parking and hits are staged by teleporting the jeep's body instead
 * of driving it, after which frames must run for the level to notice. Button clicks that change
 * the scene also take effect only in the next frame. A final test checks the content as a whole.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/content_check.h"
#include "level/hit_counter.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/render_queue.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

// Level and jeep are chosen independently: the case {2, 4} expects jeeps[4] to stand on
// position[2]. The poses are compared exactly after a single frame, so even a slight settling of
// the body in that frame would fail.
TEST(JeepLevelScene, TheChosenJeepStandsExactlyOnTheLevelsMarker) {
  struct Case {
    int level, jeep;
  } cases[] = {{0, 0}, {2, 4}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Engine engine;
    RegisterGameScenes(engine.Scenes(), SourceContent());
    engine.Prefs().SetInt("Jeep", c.jeep);
    LevelManager::lvl = c.level;
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kGamePlay));
    engine.RunFrames(1);
    Scene& s = engine.ActiveScene();
    auto* manager = s.FindComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->levels.size(), 15u);
    SceneObject* jeep = manager->jeeps[c.jeep].Get();
    SceneObject* marker = manager->position[c.level].Get();
    EXPECT_TRUE(jeep->ActiveInHierarchy());
    EXPECT_EQ(jeep->WorldPosition(), marker->WorldPosition());
    EXPECT_EQ(jeep->WorldRotation(), marker->WorldRotation());
    // The jeeps that were not chosen must not answer to the tag, because looking up "Player" has
    // to give the one being driven.
    EXPECT_EQ(s.FindAllWithTag("Player").size(), 1u);
    EXPECT_TRUE(manager->levels[c.level]->ActiveSelf());
    EXPECT_NE(s.FindWithTag("ParkPlace"), nullptr);
    for (const char* tag : {"t0", "t1", "t2", "t3", "tFront", "tBack"})
      EXPECT_NE(s.FindWithTag(tag), nullptr) << tag;
  }
  LevelManager::lvl = 0;
}

// The jeep level as the board opens it: seen from the first frame, paused
// and resumed, won with its window's stars and coins, and left by its buttons
// while time stands at 0.
class JeepLevelPlay : public ::testing::Test {
 protected:
  // The engine takes ownership of the prefs backend, so the raw pointer is fetched before the move
  // empties the unique_ptr. It stays valid only as long as the engine lives, and serves to count
  // the writes that reach the store.
  void SetUp() override {
    Log::Clear();
    auto backend = std::make_unique<MemoryPrefsBackend>();
    memory = backend.get();
    EngineOptions options;
    options.prefs = std::move(backend);
    engine = std::make_unique<Engine>(std::move(options));
    RegisterGameScenes(engine->Scenes(), SourceContent());
  }
  // TearDown runs even when an ASSERT ends a test early, so the static level never leaks into the
  // next test.
  void TearDown() override { LevelManager::lvl = 0; }
  // The level goes into both the pref and the static, which have to agree. With Mode at 1 the keys
  // used here begin with "1", as in "1Level" and "1L0". No frame is run after the load, so a test
  // can look at the scene before its first one.
  void Open(int level, int jeep) {
    engine->Prefs().SetInt("Mode", 1);
    engine->Prefs().SetInt("Jeep", jeep);
    engine->Prefs().SetInt("1Level", level);
    LevelManager::lvl = level;
    ASSERT_TRUE(engine->LoadSceneNow(scene_names::kGamePlay));
  }
  SceneObject* At(const std::string& path) { return engine->ActiveScene().FindPath(path); }
  // The button must be visible through all its parents, so a click on a window that never opened
  // fails here instead of quietly working.
  void Click(const std::string& path) {
    SceneObject* o = At(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->ActiveInHierarchy()) << path;
    o->GetComponent<Button>()->Click();
  }
  // Stands the jeep, stopped, in the middle of the level's place.
  void Park(int level) {
    SceneObject* place = At("/Levels/Level " + std::to_string(level) + "/Place");
    SceneObject* jeep = engine->ActiveScene().FindWithTag("Player");
    ASSERT_NE(place, nullptr);
    ASSERT_NE(jeep, nullptr);
    Vec3 at = place->WorldPosition();
    // The jeep keeps its own height, since the place's could sink it into the ground or drop it
    // from above.
    at.y = jeep->WorldPosition().y;
    jeep->GetComponent<RigidBody>()->Teleport(at, place->WorldRotation());
  }

  std::unique_ptr<Engine> engine;
  MemoryPrefsBackend* memory = nullptr;
};

TEST_F(JeepLevelPlay, IsSeenFromTheFirstFrame) {
  Open(0, 0);
  EXPECT_NE(RenderQueue::ChooseCamera(engine->ActiveScene()), nullptr);
  engine->RunSeconds(1);
  EXPECT_NE(RenderQueue::ChooseCamera(engine->ActiveScene()), nullptr);
  EXPECT_EQ(At("/Canvas/LevelTitle")->GetComponent<Label>()->text, "Level 1  First spot");
  EXPECT_EQ(At("/Canvas/Hits")->GetComponent<Label>()->text, "hits 0 / 4");
  EXPECT_EQ(At("/Canvas/TimerPanel/Time")->GetComponent<Label>()->text, "00 : 00 : 98");
}

TEST_F(JeepLevelPlay, PausesUnderItsPanelAndResumes) {
  Open(2, 1);
  engine->RunSeconds(1);
  // Read with no frame between it and the pause, so the text can be compared exactly after two
  // seconds at scale 0.
  const std::string clock = At("/Canvas/TimerPanel/Time")->GetComponent<Label>()->text;
  Click("/Canvas/Controls/Pause");
  EXPECT_EQ(engine->Time().Scale(), 0);
  EXPECT_TRUE(At("/Canvas/PauseMenu")->ActiveSelf());
  EXPECT_FALSE(At("/Canvas/Controls")->ActiveSelf());
  // Settings is a child of the panel, so this asks whether it can be seen, not just whether its
  // own flag is set.
  EXPECT_TRUE(At("/Canvas/PauseMenu/Settings")->ActiveInHierarchy());
  engine->RunSeconds(2);
  EXPECT_EQ(At("/Canvas/TimerPanel/Time")->GetComponent<Label>()->text, clock);
  Click("/Canvas/PauseMenu/Buttons/Resume");
  EXPECT_EQ(engine->Time().Scale(), 1);
  EXPECT_FALSE(At("/Canvas/PauseMenu")->ActiveSelf());
  EXPECT_TRUE(At("/Canvas/Controls")->ActiveSelf());

  // Restart from the panel: the same level again, running.
  Click("/Canvas/Controls/Pause");
  Click("/Canvas/PauseMenu/Buttons/Restart");
  engine->Frame();
  EXPECT_EQ(engine->Time().Scale(), 1);
  engine->RunFrames(2);
  EXPECT_TRUE(At("/Levels/Level 2")->ActiveSelf());
  EXPECT_FALSE(At("/Canvas/PauseMenu")->ActiveSelf());
}

// The win from a fresh store: three stars, 500 coins, the record, the next
// level open, all in one write; its buttons work with time at 0.
TEST_F(JeepLevelPlay, AWinPaysKeepsItsStarsAndLeadsOnWhileTimeStands) {
  Open(0, 2);
  engine->RunSeconds(0.5);
  Park(0);
  // Counted after the jeep is parked and before the win, so the single extra write expected below
  // belongs to the win alone.
  const size_t writes = memory->Writes();
  // Long enough for the jeep to stand in the place until the level is won. From then on time
  // stands at 0 and the remaining frames change nothing.
  engine->RunSeconds(4.5);
  ASSERT_TRUE(At("/Canvas/Success")->ActiveSelf());
  EXPECT_EQ(engine->Time().Scale(), 0);
  EXPECT_FALSE(At("/Canvas/Controls")->ActiveSelf());
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(At("/Canvas/Success/Stars/Slot " + std::to_string(i) + "/Star")->ActiveSelf());
  EXPECT_EQ(At("/Canvas/Success/Reward/Amount")->GetComponent<Label>()->text, "500");
  PrefStore& prefs = engine->Prefs();
  // The store began empty, so the balance equals this one reward. The pointer names the level that
  // opens next: winning level 0 makes it 1.
  EXPECT_EQ(prefs.GetInt("Cash"), 500);
  EXPECT_EQ(prefs.GetInt("1L0"), 3);
  EXPECT_EQ(prefs.GetInt("1LevelPointer"), 1);
  EXPECT_EQ(memory->Writes(), writes + 1);  // pointer, coins and stars together
  EXPECT_TRUE(At("/Canvas/Success/Buttons/Next")->ActiveSelf());
  for (const char* button : {"MainMenu", "Restart", "Next"})
    EXPECT_TRUE(At(std::string("/Canvas/Success/Buttons/") + button)->ActiveInHierarchy())
        << button;

  engine->RunSeconds(2);  // time stands: nothing pays twice
  EXPECT_EQ(prefs.GetInt("Cash"), 500);
  Click("/Canvas/Success/Buttons/Next");
  engine->Frame();
  EXPECT_EQ(engine->Time().Scale(), 1);
  EXPECT_EQ(prefs.GetInt("1Level"), 1);
  engine->RunFrames(2);
  EXPECT_TRUE(At("/Levels/Level 1")->ActiveSelf());
  // Next changes the level only. The jeep chosen in Open, number 2, is still the one that spawns.
  EXPECT_EQ(engine->ActiveScene().FindWithTag("Player")->Name(), "Trail");
}

// The last level's window offers no Next; Menu leads out at time scale 1.
TEST_F(JeepLevelPlay, TheLastLevelEndsWithoutNext) {
  Open(14, 3);
  engine->RunSeconds(0.5);
  Park(14);
  engine->RunSeconds(4.5);
  ASSERT_TRUE(At("/Canvas/Success")->ActiveSelf());
  EXPECT_FALSE(At("/Canvas/Success/Buttons/Next")->ActiveSelf());
  // Levels run from 0 to 14, so after the last win the pointer stands one past the final index.
  EXPECT_EQ(engine->Prefs().GetInt("1LevelPointer"), 15);
  Click("/Canvas/Success/Buttons/MainMenu");
  engine->Frame();
  EXPECT_EQ(engine->ActiveScene().Name(), "Menu");
  EXPECT_EQ(engine->Time().Scale(), 1);
}

// The fourth hit: the failure window with its way out, time at 0.
TEST_F(JeepLevelPlay, TheFourthHitLosesTheLevel) {
  Open(0, 0);
  engine->RunSeconds(0.5);
  SceneObject* jeep = engine->ActiveScene().FindWithTag("Player");
  auto* hits = jeep->GetComponent<HitCounter>();
  RigidBody* body = jeep->GetComponent<RigidBody>();
  // Up against the lane's cones, one after the other.
  const Vec3 cones[] = {{-2.6f, 0, -6}, {2.6f, 0, -6}, {-2.6f, 0, -3.5f}, {2.6f, 0, -3.5f}};
  const float y = jeep->WorldPosition().y;
  for (const Vec3& cone : cones) {
    // The body is set 1 m from the cone towards the middle of the lane: for the cone at x = -2.6
    // it goes to -1.6, for the one at 2.6 to 1.6. It is then taken back to z = -14 so that the
    // contact ends before the next one. A round lasts only eight frames, so hits on different
    // cones must count even in quick succession.
    body->Teleport({cone.x > 0 ? cone.x - 1.0f : cone.x + 1.0f, y, cone.z}, {});
    engine->RunFrames(4);
    body->Teleport({0, y, -14}, {});
    engine->RunFrames(4);
  }
  EXPECT_EQ(hits->Count(), 4);
  EXPECT_TRUE(At("/Canvas/Failed")->ActiveSelf());
  EXPECT_FALSE(At("/Canvas/Controls")->ActiveSelf());
  EXPECT_EQ(engine->Time().Scale(), 0);
  // The restart destroys the old scene in the next frame, and the jeep, hits and body pointers
  // must not be used after it.
  Click("/Canvas/Failed/Buttons/Restart");
  engine->Frame();
  EXPECT_EQ(engine->Time().Scale(), 1);
  EXPECT_EQ(engine->ActiveScene().Name(), "GamePlay");
}

TEST(ContentCheck, TheShippedContentHasNoProblems) {
  // The findings are collected in a string so that a failure prints them along with the result.
  std::ostringstream out;
  EXPECT_EQ(CheckContent(SourceAssetsDir(), SourceContent(), out), 0) << out.str();
}

}  // namespace
}  // namespace ts
