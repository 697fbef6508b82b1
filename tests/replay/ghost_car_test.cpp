// The ghost of a level's best run: it drives the best run's way, on the live
// run's clock, as a see-through picture that has no body to hit or be hit
// with; the time ahead or behind it shows at each gate and the finish; the
// setting switches it off.

#include "replay/ghost_car.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/game_app.h"
#include "bot/level_plan.h"
#include "bot/scripted_driver.h"
#include "level_ui/level_effects.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"
#include "replay/level_choice.h"
#include "replay/level_print.h"
#include "replay/recorded_runs.h"
#include "replay/replay_codec.h"
#include "replay/replay_shelf.h"
#include "state/pref_keys.h"
#include "support/source_assets.h"

namespace ts {
namespace {

TEST(GhostCarPose, FollowsThePosesBetweenThemAndStandsAtTheirEnds) {
  std::vector<ReplayPose> poses;
  for (uint32_t s = 0; s <= 20; s += Replay::kPoseSteps)
    poses.push_back({s, {0, 0, static_cast<float>(s)}, Quat::Yaw(static_cast<float>(s) * 4)});
  // Between poses it goes along them (the first and last legs ease in and
  // out from a standstill, as a run starts and ends).
  const struct {
    double seconds;
    float z, yaw;
  } cases[] = {{-1, 0, 0},        {0, 0, 0},     {0.1, 5, 20}, {0.15, 7.5f, 30},
               {0.25, 12.5f, 50}, {0.4, 20, 80}, {9, 20, 80}};
  for (const auto& c : cases) {
    Vec3 at;
    Quat facing;
    ASSERT_TRUE(GhostCar::PoseAt(poses, c.seconds, at, facing));
    EXPECT_NEAR(at.z, c.z, 0.01f) << c.seconds << " s";
    EXPECT_NEAR(facing.YawDegrees(), c.yaw, 0.1f) << c.seconds << " s";
  }
  Vec3 at;
  Quat facing;
  EXPECT_FALSE(GhostCar::PoseAt({}, 1, at, facing));
}

// A level of `list` opened with `best` kept as its best run, and the bot
// driving it again as it did when it made that run.
class GhostRace {
 public:
  GhostRace(const LevelList& list, const Replay& best, bool ghostOn) : list_(list) {
    RegisterAllScenes(engine_, SourceContent());
    StoreLevelChoice(engine_.Prefs(), list.id, best.level);
    engine_.Prefs().SetRecording(ReplayShelf::BestKey(best.level), ReplayCodec::Encode(best));
    if (!ghostOn) engine_.Prefs().SetInt(pref_keys::kGhost, 0);
    engine_.LoadSceneNow(best.level.scene);
    // As the bot's own runs begin: the level shown, then half a second.
    engine_.Frame();
    engine_.RunSeconds(0.5);
    layout_ = LayoutOfRoot(test::Content(), list, best.level.layout);
  }
  bool Drive() {
    SceneObject* player = engine_.ActiveScene().FindWithTag("Player");
    if (!player || !layout_) return false;
    const bot::LevelPlan plan =
        bot::LevelPlan::Make(*layout_, bot::VehicleEnvelope::Of(*list_.vehicles));
    bot::ScriptedDriver driver(engine_, *player, plan, list_.vehicles->front());
    if (!driver.Drive(200)) return false;
    driver.Hold(6);
    return true;
  }
  Engine& engine() { return engine_; }
  GhostCar& Ghost() { return *engine_.ActiveScene().FindComponent<GhostCar>(); }

 private:
  const LevelList& list_;
  const LevelLayout* layout_ = nullptr;
  Engine engine_;
};

TEST(GhostCar, DrivesTheBestRunAsASeeThroughPictureAndHitsNothing) {
  const LevelList& list = test::ListNamed("car");
  std::optional<Replay> best = test::RecordedWin(list, 1);
  ASSERT_TRUE(best);
  GhostRace race(list, *best, true);
  Scene& scene = race.engine().ActiveScene();
  SceneObject* ghost = scene.FindPath("/Ghost");
  ASSERT_NE(ghost, nullptr);
  EXPECT_NE(scene.FindWithTag("Player"), ghost);
  std::vector<MeshRenderer*> parts;
  ghost->GetComponentsInChildren<MeshRenderer>(parts);
  ASSERT_FALSE(parts.empty());
  for (MeshRenderer* part : parts) EXPECT_LT(part->material->color.a, 0.5f);
  std::vector<Collider*> colliders;
  ghost->GetComponentsInChildren<Collider>(colliders, true);
  std::vector<RigidBody*> bodies;
  ghost->GetComponentsInChildren<RigidBody>(bodies, true);
  EXPECT_TRUE(colliders.empty());
  EXPECT_TRUE(bodies.empty());

  // The player waits; the ghost drives the whole way into the place, where
  // the best run ended, through no zone and against nothing.
  const Vec3 start = ghost->WorldPosition();
  race.engine().RunSeconds(best->result.seconds + 1);
  EXPECT_GT(Distance(ghost->WorldPosition(), start), 5.0f);
  EXPECT_LT(Distance(ghost->WorldPosition(), best->poses.back().position), 0.05f);
  EXPECT_EQ(scene.FindComponent<LevelEffects>()->HitsSeen(), 0);
  EXPECT_FALSE(scene.FindPath("/Canvas/FinishMenu")->ActiveSelf());
}

TEST(GhostCar, TellsTheTimeAheadOrBehindAtEachGateAndTheFinish) {
  const LevelList& list = test::ListNamed("course");
  std::optional<Replay> best = test::RecordedWin(list, 2);
  ASSERT_TRUE(best);
  ASSERT_FALSE(best->splits.empty()) << "course level 3 has gates";
  // The same drive again is neither ahead nor behind.
  GhostRace race(list, *best, true);
  ASSERT_TRUE(race.Drive());
  GhostCar& ghost = race.Ghost();
  ASSERT_TRUE(ghost.Best());
  ASSERT_TRUE(ghost.gap);
  EXPECT_EQ(ghost.gap->text, "+0.00 s");
  EXPECT_EQ(ghost.gap->color.g, 0.95f);  // ahead or level: green

  // A best run a second sooner puts the same drive behind it at the finish.
  Replay sooner = *best;
  sooner.result.seconds -= 1;
  for (float& s : sooner.splits) s -= 0.5f;
  GhostRace behind(list, sooner, true);
  ASSERT_TRUE(behind.Drive());
  EXPECT_EQ(behind.Ghost().gap->text, "+1.00 s");
}

TEST(GhostCar, StaysAwayWhenSwitchedOff) {
  const LevelList& list = test::ListNamed("bus");
  std::optional<Replay> best = test::RecordedWin(list, 1);
  ASSERT_TRUE(best);
  GhostRace race(list, *best, false);
  EXPECT_EQ(race.engine().ActiveScene().FindPath("/Ghost"), nullptr);
  EXPECT_FALSE(race.Ghost().Best());
}

}  // namespace
}  // namespace ts
