#include "state/level_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "level/parking_m.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "support/source_assets.h"
#include "vehicle/level_loader.h"
#include "vehicle/level_manager.h"

namespace ts {
namespace {

std::string NoNext(const char* from) {
  return std::string(from) + " 2147483647 has no next level; kept at 2147483647";
}

TEST(NextLevel, AddsOneAndKeepsTheLargestIntWithOneLine) {
  struct Row {
    int level, next;
  } rows[] = {{0, 1}, {-1, 0}, {54, 55}, {INT_MIN, INT_MIN + 1}, {INT_MAX - 1, INT_MAX}};
  Log::Clear();
  for (const Row& r : rows) EXPECT_EQ(NextLevel(r.level, "CarLevelID"), r.next) << r.level;
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(NextLevel(INT_MAX, "1Level"), INT_MAX);
  EXPECT_EQ(Log::Lines(), std::deque<std::string>{NoNext("1Level")});
}

// Puts the vehicle tagged "Player" onto the parking place `place`, facing as
// the place does, and lets the scene run long enough for a win.
void ParkOn(Engine& engine, const SceneObject& place) {
  SceneObject* vehicle = engine.ActiveScene().FindWithTag("Player");
  ASSERT_NE(vehicle, nullptr);
  RigidBody* body = vehicle->GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  body->Teleport(place.WorldPosition(), place.WorldRotation());
  engine.RunSeconds(6);
}

// The shown level's parking place under the level loader.
const SceneObject* ShownPlace(Engine& engine) {
  const SceneObject* levels = engine.ActiveScene().FindPath("/LevelLoader/Levels");
  if (!levels) return nullptr;
  for (auto& level : levels->Children()) {
    if (!level->ActiveSelf()) continue;
    for (auto& part : level->Children())
      if (part->Name() == "Place") return part.get();
  }
  return nullptr;
}

struct FamilyWin {
  const char* scene;
  const char* levelKey;
  int level;
  const char* countKey;
  int count;
  int countAfter;
  int pointerAfter;                // "2LevelPointer": the car level number + 1
  std::vector<std::string> lines;  // besides the game's own
};

// A store edited by hand (or damaged) may hold the largest int as the level
// being played: winning it must neither overflow nor store a wrapped number.
TEST(NextLevel, WinningTheLargestLevelNumberOfEachFamilyOverflowsNothing) {
  const FamilyWin wins[] = {
      {"CarDay",
       "CarLevelID",
       INT_MAX,
       "CarLevelNum",
       3,
       3,
       19,
       {NoNext("CarLevelID"), NoNext("levelno")}},
      {"BusDay",
       "BusLevelID",
       INT_MAX,
       "BusLevelNum",
       INT_MAX,
       INT_MAX,
       1,
       {NoNext("BusLevelID"), NoNext("BusLevelNum")}},
      {"TruckDay",
       "TruckLevelID",
       INT_MAX - 1,
       "TruckLevelNum",
       INT_MAX,
       INT_MAX,
       1,
       {NoNext("TruckLevelNum")}},
  };
  for (const FamilyWin& w : wins) {
    SCOPED_TRACE(w.scene);
    Engine engine;
    RegisterGameScenes(engine.Scenes(), SourceContent());
    engine.Prefs().SetInt(w.levelKey, w.level);
    engine.Prefs().SetInt(w.countKey, w.count);
    ASSERT_TRUE(engine.LoadSceneNow(w.scene));
    engine.RunFrames(2);
    const SceneObject* place = ShownPlace(engine);
    ASSERT_NE(place, nullptr);
    Log::Clear();
    ParkOn(engine, *place);

    const SceneObject* finish = engine.ActiveScene().FindPath("/Canvas/FinishMenu");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_TRUE(Log::Contains("Parked"));
    EXPECT_EQ(engine.Prefs().GetInt(w.levelKey), w.level);
    EXPECT_EQ(engine.Prefs().GetInt(w.countKey), w.countAfter);
    EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), w.pointerAfter);
    for (const std::string& line : w.lines) EXPECT_EQ(Log::Count(line), 1u) << line;
  }
  LevelLoader::levelno = 0;
}

TEST(NextLevel, WinningTheLargestJeepLevelNumberOverflowsNothing) {
  Engine engine;
  RegisterGameScenes(engine.Scenes(), SourceContent());
  LevelManager::lvl = 0;
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  engine.RunFrames(2);
  // The scene puts "1Level" right to the level it shows when it starts; a
  // number written after that still reaches the win.
  engine.Prefs().SetInt("1Level", INT_MAX);
  const SceneObject* placeObject = engine.ActiveScene().FindPath("/Levels/Level 0/Place");
  ASSERT_NE(placeObject, nullptr);
  ASSERT_TRUE(placeObject->ActiveInHierarchy());
  ParkingM* place = placeObject->GetComponent<ParkingM>();
  ASSERT_NE(place, nullptr);
  Log::Clear();
  ParkOn(engine, *placeObject);

  EXPECT_TRUE(place->Success->ActiveSelf());
  EXPECT_EQ(engine.Prefs().GetInt("1LevelPointer"), INT_MAX);
  EXPECT_EQ(Log::Count(NoNext("1Level")), 1u);
}

}  // namespace
}  // namespace ts
