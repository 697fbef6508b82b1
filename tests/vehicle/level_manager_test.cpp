// The jeep level: the chosen layout shows and the chosen jeep stands on that
// level's start marker, wherever the scene had put it.

#include "vehicle/level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Loads a scene with three levels, three start markers and three jeeps, then checks that
// LevelManager shows one level and puts one jeep on its marker. Open only loads the scene; the
// manager does its work in the first frame, so a test sets lvl and the preferences before Open and
// may still change the manager's lists before Frame. The lists levels and position run in
// parallel, while jeeps has an index of its own.
class LevelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  void Open() {
    engine.Scenes().Add("GamePlay", [this](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      ground.SetLocalPosition({0, -0.5f, 0});
      ground.AddComponent<Collider>().size = {400, 1, 400};
      manager = &s.CreateObject("LevelManager").AddComponent<LevelManager>();
      for (int i = 0; i < 3; ++i) {
        SceneObject& level = s.CreateObject("Level" + std::to_string(i));
        level.SetActive(false);
        manager->levels.push_back(level);
        SceneObject& marker = level.AddChild("Start");
        // With the level turned by 90 and moved, the marker's local and world poses differ, so
        // copying the local pose to the jeep would fail.
        level.SetLocalPosition({20.0f * i, 0, 5});
        level.SetLocalRotation(Quat::Yaw(90));
        // Half the jeep's height of 1.2, so boxes centred on their objects just touch the ground,
        // whose top is at 0.
        marker.SetLocalPosition({3, 0.6f, -4});
        marker.SetLocalRotation(Quat::Yaw(15.0f * i));
        manager->position.push_back(marker);

        SceneObject& jeep = s.CreateObject("Jeep" + std::to_string(i));
        jeep.SetTag("Player");
        // Far from all three markers, so a jeep that was not moved is easy to tell.
        jeep.SetLocalPosition({-50, 3, -50});
        jeep.SetLocalRotation(Quat::Yaw(-60));
        jeep.AddComponent<RigidBody>().mass = 1000;
        jeep.AddComponent<Collider>().size = {1.8f, 1.2f, 4};
        jeep.SetActive(false);
        manager->jeeps.push_back(jeep);
      }
    });
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  }

  // Reads each handle without a check, so the list must hold no empty entries.
  std::vector<int> Shown(const std::vector<Handle<SceneObject>>& list) const {
    std::vector<int> shown;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->ActiveInHierarchy()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  // Each test gets a new fixture and with it a new engine; LevelManager::lvl is static, so the
  // tests set it themselves.
  Engine engine;
  LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, ChosenJeepStandsExactlyOnTheLevelsMarker) {
  // Level 2 and jeep 1 differ on purpose, so mixing up the two indices would show.
  LevelManager::lvl = 2;
  // The board's jeep drives; the car family's choice is neither read nor touched.
  engine.Prefs().SetInt("Jeep", 1);
  engine.Prefs().SetInt("CarID", 0);
  engine.Prefs().SetInt("1Level", 7);
  engine.Audio().SetListenerPaused(true);
  Open();
  engine.Frame();
  EXPECT_FALSE(engine.Audio().ListenerPaused());
  EXPECT_EQ(LevelManager::Vehicleno, 1);
  EXPECT_EQ(engine.Prefs().GetInt("CarID"), 0);
  // The level's win is kept under the level shown.
  EXPECT_EQ(engine.Prefs().GetInt("1Level"), 2);
  EXPECT_EQ(Shown(manager->levels), std::vector<int>{2});
  EXPECT_EQ(Shown(manager->jeeps), std::vector<int>{1});
  SceneObject& jeep = *manager->jeeps[1];
  SceneObject& marker = *manager->position[2];
  // Compared in world space and without tolerance, before the physics has had time to settle the
  // jeep.
  EXPECT_EQ(jeep.WorldPosition(), marker.WorldPosition());
  EXPECT_NEAR(jeep.WorldRotation().YawDegrees(), marker.WorldRotation().YawDegrees(), 1e-4);

  // The body went with it: it settles on the marker, not where the scene had it.
  engine.RunSeconds(1);
  // A body left behind at the old place would drag the jeep back towards -50 within this second.
  EXPECT_NEAR(jeep.WorldPosition().x, marker.WorldPosition().x, 0.05);
  EXPECT_NEAR(jeep.WorldPosition().z, marker.WorldPosition().z, 0.05);
}

TEST_F(LevelManagerTest, StoredNumbersOutsideTheScenesListsFallBackToTheFirst) {
  LevelManager::lvl = 9;
  engine.Prefs().SetInt("Jeep", 99);
  Open();
  engine.Frame();
  EXPECT_EQ(Shown(manager->levels), std::vector<int>{0});
  EXPECT_EQ(Shown(manager->jeeps), std::vector<int>{0});
  EXPECT_EQ(manager->jeeps[0]->WorldPosition(), manager->position[0]->WorldPosition());
  EXPECT_EQ(Log::Count("level 9 is not in the scene, using 0"), 1u);
  EXPECT_EQ(Log::Count("Jeep 99 is not in the scene, using 0"), 1u);
  // The level shown is stored, not the 9 that was asked for.
  EXPECT_EQ(engine.Prefs().GetInt("1Level"), 0);
}

TEST_F(LevelManagerTest, SceneShortOfJeepsOrLevelsStillShowsTheRest) {
  LevelManager::lvl = 1;
  engine.Prefs().SetInt("Jeep", 2);
  engine.Audio().SetListenerPaused(true);
  Open();
  // Copied first, because the manager's own list is emptied and the jeeps must still be checked as
  // hidden.
  std::vector<Handle<SceneObject>> jeeps = manager->jeeps;
  manager->jeeps.clear();
  engine.Frame();
  EXPECT_FALSE(engine.Audio().ListenerPaused());
  EXPECT_EQ(Shown(manager->levels), std::vector<int>{1});
  EXPECT_EQ(Shown(jeeps), std::vector<int>{});
  EXPECT_EQ(Log::Count("LevelManager: no jeeps in the scene"), 1u);

  // Builds the scene anew, so manager now points to a new component with full lists; lvl and the
  // Jeep preference still hold.
  Open();
  manager->levels.clear();
  engine.Frame();
  EXPECT_EQ(Shown(manager->jeeps), std::vector<int>{2});
  // The marker still serves although its level is never shown: an inactive object keeps its world
  // position.
  EXPECT_EQ(manager->jeeps[2]->WorldPosition(), manager->position[1]->WorldPosition());
  EXPECT_EQ(Log::Count("LevelManager: no levels in the scene"), 1u);
}

}  // namespace
}  // namespace ts
