/*
 * Plays whole levels with a bot at the wheel, to show that the layouts of the car, bus, truck,
 * jeep and timed lists can be won from their starts. Each run builds its own Engine, registers the
 * scenes and writes the chosen level and vehicle to the preferences before the scene is loaded.
 * ScriptedDriver then plans a way, drives it and holds the vehicle in place while the level's own
 * rules judge it. The families and the timed pack share DriveInAndWin, which asks a
 * ParkingManager; the jeep levels are judged by a ParkingM and checked in their own test.
 */
#include <gtest/gtest.h>

#include <string>

#include "bot/scripted_driver.h"
#include "content/content_loader.h"
#include "content/game_content.h"
#include "level/parking_m.h"
#include "level/parking_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "state/pref_keys.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

using bot::ScriptedDriver;

// What differs between the families that share one test: the scene, the two preference keys and
// the part of the catalogue. That part is reached through a function because this table exists
// before any catalogue is loaded.
struct Family {
  std::string_view scene;
  const char* levelKey;
  const char* vehicleKey;
  const FamilyCatalogue& (*of)(const Catalogue&);
};

// The lambdas spell out their reference return type: a deduced one would be a FamilyCatalogue by
// value, and the lambda would not convert to the `of` pointer.
const Family kFamilies[] = {
    {scene_names::kCarDay, "CarLevelID", "CarID",
     [](const Catalogue& c) -> const FamilyCatalogue& { return c.car; }},
    {scene_names::kBusDay, "BusLevelID", "BusID",
     [](const Catalogue& c) -> const FamilyCatalogue& { return c.bus; }},
    {scene_names::kTruckDay, "TruckLevelID", "TruckID",
     [](const Catalogue& c) -> const FamilyCatalogue& { return c.truck; }},
};

// The bot drives the level's vehicle in from its start; the level's
// ParkingManager finishes it, with the finish window up and the controls gone.
void DriveInAndWin(Engine& engine, int level, const LevelLayout& layout, const VehicleTemplate& v) {
  engine.RunSeconds(0.5);
  Scene& s = engine.ActiveScene();
  SceneObject* player = s.FindWithTag("Player");
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
  // remaining checks and runs still go on.
  ASSERT_NE(player, nullptr);
  // Level numbers in scene paths count from 0, like the catalogue index: the fourth layout is
  // under "Level 3".
  auto* manager = s.FindPath("/LevelLoader/Levels/Level " + std::to_string(level) + "/Manager")
                      ->GetComponent<ParkingManager>();
  ScriptedDriver driver(engine, *player, layout, v);
  ASSERT_TRUE(driver.Plan()) << driver.Trace();
  EXPECT_TRUE(driver.Drive()) << driver.Trace();
  // Arriving is not yet winning: the vehicle has to stand in its place for a while, so the bot
  // keeps it there before the manager is asked.
  driver.Hold(5);
  EXPECT_TRUE(manager->Finished())
      << driver.Trace() << "stood at " << player->WorldPosition().x << ", "
      << player->WorldPosition().z << " heading " << player->WorldRotation().YawDegrees()
      << ", flags " << manager->t0 << manager->t1 << manager->t2 << manager->t3 << manager->tFront
      << manager->tBack << ", hits " << manager->CollisionCount;
  EXPECT_FALSE(manager->Failed());
  EXPECT_LT(manager->CollisionCount, 4);
  EXPECT_TRUE(s.FindPath("/Canvas/FinishMenu")->ActiveSelf());
  EXPECT_FALSE(s.FindPath("/Canvas/Controls")->ActiveSelf());
}

// Loads the content anew for each test. A fatal failure in SetUp makes gtest skip the test body,
// so the tests use the content without checking Ok() again.
class LevelWinnable : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    content = GameContent::Load(AssetsDir());
    ASSERT_TRUE(content.Ok());
  }
  GameContent content;
};

// Every designed layout of the car, bus and truck families, with every
// vehicle of the family, is driven in from its start and won.
TEST_F(LevelWinnable, EveryFamilyLayoutIsParkedAndWonFromItsStart) {
  for (const Family& family : kFamilies) {
    const FamilyCatalogue& catalogue = family.of(content.Catalog());
    for (size_t level = 0; level < catalogue.levels.size(); ++level) {
      for (size_t vehicle = 0; vehicle < catalogue.vehicles.size(); ++vehicle) {
        const LevelLayout& layout = *content.Layout(catalogue.levels[level]);
        SCOPED_TRACE(layout.id + " with " + catalogue.vehicles[vehicle].name);
        // A new Engine for every pairing keeps the scene and state of one run out of the next.
        Engine engine;
        RegisterGameScenes(engine.Scenes());
        engine.Prefs().SetInt(family.levelKey, static_cast<int>(level));
        engine.Prefs().SetInt(family.vehicleKey, static_cast<int>(vehicle));
        ASSERT_TRUE(engine.LoadSceneNow(family.scene));
        DriveInAndWin(engine, static_cast<int>(level), layout, catalogue.vehicles[vehicle]);
      }
    }
  }
}

// The jeep levels are won through their parking place: every layout, every jeep.
TEST_F(LevelWinnable, EveryJeepLayoutIsParkedAndWonFromItsStart) {
  const FamilyCatalogue& jeeps = content.Catalog().jeep;
  for (size_t level = 0; level < jeeps.levels.size(); ++level) {
    for (size_t jeep = 0; jeep < jeeps.vehicles.size(); ++jeep) {
      const LevelLayout& layout = *content.Layout(jeeps.levels[level]);
      SCOPED_TRACE(layout.id + " with " + jeeps.vehicles[jeep].name);
      Engine engine;
      RegisterGameScenes(engine.Scenes());
      engine.Prefs().SetInt("Jeep", static_cast<int>(jeep));
      engine.Prefs().SetInt("1Level", static_cast<int>(level));
      // This is a static, not part of the Engine, so a new Engine does not reset it and it must be
      // set for every run before the scene loads.
      LevelManager::lvl = static_cast<int>(level);
      ASSERT_TRUE(engine.LoadSceneNow(scene_names::kGamePlay));
      engine.RunSeconds(0.5);
      Scene& s = engine.ActiveScene();
      SceneObject* player = s.FindWithTag("Player");
      ASSERT_NE(player, nullptr);

      ScriptedDriver driver(engine, *player, layout, jeeps.vehicles[jeep]);
      ASSERT_TRUE(driver.Plan()) << driver.Trace();
      EXPECT_TRUE(driver.Drive()) << driver.Trace();
      driver.Hold(5);
      auto* place =
          s.FindPath("/Levels/Level " + std::to_string(level) + "/Place")->GetComponent<ParkingM>();
      EXPECT_TRUE(place->Succeeded()) << driver.Trace();
      EXPECT_TRUE(s.FindPath("/Canvas/Success")->ActiveSelf());
      // Winning a jeep level stops game time, unlike the ParkingManager levels, where this is not
      // checked.
      EXPECT_EQ(engine.Time().Scale(), 0);
      // The pointer moves to the level after the one won: winning level 0 leaves 1.
      EXPECT_EQ(engine.Prefs().GetInt("1LevelPointer"), static_cast<int>(level) + 1);
    }
  }
  // Put back because the static would otherwise carry the last jeep level into later tests of the
  // same process.
  LevelManager::lvl = 0;
}

// The timed pack's levels, every layout with every car, won on their own
// clocks: the finish window opens before the time is up.
TEST_F(LevelWinnable, EveryTimedPackLayoutIsParkedAndWonInTime) {
  const TimedPack& pack = content.Catalog().pack2;
  // The pack brings levels and clocks but no vehicles here, so it is driven with those of the car
  // family.
  const FamilyCatalogue& cars = content.Catalog().car;
  for (size_t level = 0; level < pack.levels.size(); ++level) {
    for (size_t car = 0; car < cars.vehicles.size(); ++car) {
      const LevelLayout& layout = *content.Layout(pack.levels[level]);
      SCOPED_TRACE(layout.id + " with " + cars.vehicles[car].name);
      Engine engine;
      RegisterGameScenes(engine.Scenes());
      engine.Prefs().SetInt("CarID", static_cast<int>(car));
      engine.Prefs().SetInt("Mode", 2);
      engine.Prefs().SetInt("2Level", static_cast<int>(level));
      ASSERT_TRUE(engine.LoadSceneNow(scene_names::kDayCar));
      DriveInAndWin(engine, static_cast<int>(level), layout, cars.vehicles[car]);
      EXPECT_FALSE(engine.ActiveScene().FindPath("/Canvas/FailedMenuTime")->ActiveSelf())
          << "out of time";
      // The pointer stops at 19, the last of the 20 levels: winning level 18 gives 19, and so does
      // winning 19. The explicit <int> is needed because level is a size_t and 19 an int.
      EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), std::min<int>(level + 1, 19));
      EXPECT_EQ(engine.Prefs().GetInt(Key("2L", static_cast<int>(level))), 3);
    }
  }
}

}  // namespace
}  // namespace ts
