// Opening a vehicle-family level: the chosen layout shows, its spawn point
// spawns the chosen vehicle, and the screen layout follows "control".

#include "vehicle/level_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "vehicle/car_loader.h"

namespace ts {
namespace {

// Builds small level scenes in code, lets LevelLoader start in them, and checks which level root
// shows, which vehicle spawns and where. A LevelScene describes the scene; Open makes a fresh
// engine and passes the description to Load, which writes the queued preferences, registers and
// loads the scene, then runs one frame so that the loader starts. Save only queues a preference,
// so it has to come before Open or Load. Tests read the outcome through Shown, Player and the log.
// The queue outlives an engine, so one test can reopen the same choice with other seeds.
struct LevelScene {
  VehicleType family = VehicleType::Car;
  int levels = 57;
  int vehicles = 3;
  // The spawn point sits on the loader's own object instead of in each level.
  bool spawnOnLoader = false;
  // Levels whose layout did not load: an empty entry in the list.
  std::vector<int> failed = {};
};

class LevelLoaderTest : public ::testing::Test {
 protected:
  // levelno is static and would carry over from the test before; no test expects -1, so a loader
  // that fails to set it is noticed.
  void SetUp() override {
    Log::Clear();
    LevelLoader::levelno = -1;
  }

  // A level scene like the game's: hidden level roots, each with a spawn point
  // of its own, vehicle templates tagged "Player", two hidden interfaces and a
  // disabled orbit camera.
  void Open(LevelScene layout = {}, unsigned long long seed = 1) {
    EngineOptions options;
    // The seed is all that differs between the runs of the random level tests, so it decides which
    // layout is drawn.
    options.seed = seed;
    // The new engine is built before the old one is destroyed; after this, loader still points
    // into the old scene until Load sets it again.
    engine = std::make_unique<Engine>(std::move(options));
    Load(layout);
  }

  void Load(LevelScene layout) {
    // Stored before the scene loads, because a spawn point that is active from the beginning picks
    // its vehicle while the scene wakes.
    for (auto& [k, v] : pending) engine->Prefs().SetInt(k, v);
    engine->Scenes().Add("Level", [this, layout](Scene& s) {
      SceneObject& root = s.CreateObject("Loader");
      loader = &root.AddComponent<LevelLoader>();
      loader->vehicleType = layout.family;
      if (layout.spawnOnLoader) {
        // A place and heading unlike any level's, so a vehicle spawned here can't be mistaken for
        // one spawned in a level root.
        root.SetLocalPosition({5, 0, 7});
        root.SetLocalRotation(Quat::Yaw(45));
        root.AddComponent<CarLoader>().vType = layout.family;
      }
      for (int i = 0; i < layout.levels; ++i) {
        // A failed level still takes up an entry, so that index i in Levels goes on meaning level
        // i for those after it.
        if (std::find(layout.failed.begin(), layout.failed.end(), i) != layout.failed.end()) {
          loader->Levels.emplace_back();
          continue;
        }
        SceneObject& level = root.AddChild("Level" + std::to_string(i));
        // Levels stand 100 apart, so a spawn on the wrong one shows in the position: level 3 is at
        // x = 300.
        level.SetLocalPosition({100.0f * i, 0, 0});
        level.SetLocalRotation(Quat::Yaw(90));
        if (!layout.spawnOnLoader) {
          SceneObject& spawn = level.AddChild("Spawn");
          spawn.SetLocalPosition({1, 0, 2});
          spawn.SetLocalRotation(Quat::Yaw(30));
          spawn.AddComponent<CarLoader>().vType = layout.family;
        }
        // Hidden while the scene is still being built, which keeps the spawn point inside from
        // waking, and spawning, with the scene.
        level.SetActive(false);
        loader->Levels.push_back(level);
      }
      for (int v = 0; v < layout.vehicles; ++v) {
        std::string name = "Vehicle" + std::to_string(v);
        // The tag is how Player finds the spawned vehicle, and the name tells which entry of Cars
        // it came from.
        loader->Cars.emplace_back(name, [](SceneObject& car) { car.SetTag("Player"); });
      }
      SceneObject& landscape = s.CreateObject("Landscape");
      landscape.SetActive(false);
      loader->lanscapeCanvas = landscape;
      SceneObject& portrait = s.CreateObject("Portrait");
      portrait.SetActive(false);
      loader->potraitCanvas = portrait;
      SceneObject& orbit = s.CreateObject("OrbitCamera");
      // Starts disabled so that a test can see the loader switch it on.
      orbit.AddComponent<Camera>().SetEnabled(false);
    });
    ASSERT_TRUE(engine->LoadSceneNow("Level"));
    // Taken between loading and the first frame, the one moment that tells a vehicle spawned on
    // waking from one spawned when the loader starts.
    playerBeforeStart = Player() != nullptr;
    engine->Frame();
  }

  void Save(const char* key, int value) { pending.emplace_back(key, value); }

  // Indices of the level roots a player would see.
  std::set<int> Shown() const {
    std::set<int> shown;
    // Empty entries are passed over, and a root counts only if its parents are active too.
    for (size_t i = 0; i < loader->Levels.size(); ++i)
      if (loader->Levels[i] && loader->Levels[i]->ActiveInHierarchy())
        shown.insert(static_cast<int>(i));
    return shown;
  }
  // Null when nothing carries the tag; tests that care about duplicates count with FindAllWithTag
  // instead.
  SceneObject* Player() const { return engine->ActiveScene().FindWithTag("Player"); }

  std::unique_ptr<Engine> engine;
  // Not owned: points into the engine's current scene and is set each time the scene is built.
  LevelLoader* loader = nullptr;
  bool playerBeforeStart = false;
  // Written again to the engine at each Load, until a test clears or replaces it.
  std::vector<std::pair<std::string, int>> pending;
};

// Past the random level the expected layout is the remainder by the 55 fixed levels: 56 gives 1,
// and 200 gives 200 - 3 * 55 = 35. A missing key counts as level 0.
TEST_F(LevelLoaderTest, StoredCarLevelChoosesTheLayout) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::set<int> shown;
    std::string line;  // empty: nothing logged
  };
  // The game's car scene: 55 fixed levels, then the random one.
  const Case cases[] = {
      {"missing", std::nullopt, {0}, ""},
      {"first", 0, {0}, ""},
      {"last fixed", 54, {54}, ""},
      {"past the random level",
       56,
       {1},
       "CarLevelID 56 is past the random level 55, showing layout 1"},
      {"far past it", 200, {35}, "CarLevelID 200 is past the random level 55, showing layout 35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pending.clear();
    if (c.stored) Save("CarLevelID", *c.stored);
    Log::Clear();
    Open({VehicleType::Car, 55});
    EXPECT_EQ(Shown(), c.shown);
    // Counts the whole log, so an extra line of any kind fails the case as well as a missing one.
    EXPECT_EQ(Log::Lines().size(), c.line.empty() ? 0u : 1u);
    if (!c.line.empty()) {
      EXPECT_EQ(Log::Count(c.line), 1u);
    }
    // levelno keeps the number as stored, not the layout shown: with 56 stored, layout 1 shows but
    // levelno is 56.
    EXPECT_EQ(LevelLoader::levelno, c.stored.value_or(0));
    EXPECT_NE(Player(), nullptr) << "every stored number gives a vehicle to drive";
  }
}

TEST_F(LevelLoaderTest, RandomLevelIsOneOfTheFirst29AndVariesWithTheDraw) {
  Save("CarLevelID", 55);
  std::set<int> seen;
  for (unsigned long long seed = 1; seed <= 12; ++seed) {
    // Save was called once; the queued 55 is written to each new engine.
    Open({}, seed);
    std::set<int> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    int level = *shown.begin();
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 28);
    EXPECT_EQ(LevelLoader::levelno, 55);
    seen.insert(level);
  }
  // Twelve seeds must give at least four different layouts, so a draw that ignores the seed fails.
  EXPECT_GT(seen.size(), 3u);
}

TEST_F(LevelLoaderTest, VehicleSpawnsOnTheShownLevelsSpawnPoint) {
  Save("CarLevelID", 3);
  Save("CarID", 2);
  Open();
  // The spawn point sits in a hidden level root: it wakes, and spawns, only
  // when the loader shows that level as it starts.
  EXPECT_FALSE(playerBeforeStart);
  SceneObject* car = Player();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Name(), "Vehicle2");
  // One vehicle shows that the spawn points in the other, hidden levels stayed asleep.
  EXPECT_EQ(engine->ActiveScene().FindAllWithTag("Player").size(), 1u);
  SceneObject* spawn = loader->Levels[3]->FindChild("Spawn");
  Vec3 want = spawn->WorldPosition();
  EXPECT_NEAR(car->WorldPosition().x, want.x, 1e-4);
  EXPECT_NEAR(car->WorldPosition().z, want.z, 1e-4);
  // The level's yaw of 90 plus the spawn point's own 30.
  EXPECT_NEAR(car->WorldRotation().YawDegrees(), 120, 1e-3);
  EXPECT_EQ(loader->vehicleno, 2);
  EXPECT_TRUE(engine->ActiveScene().Find("OrbitCamera")->GetComponent<Camera>()->Enabled());
}

TEST_F(LevelLoaderTest, SpawnPointOutsideTheLevelRootsSpawnsAsTheSceneWakes) {
  Save("TruckLevelID", 1);
  Save("TruckID", 2);
  Open({VehicleType::Truck, 3, 3, true});
  // Already there before anything started.
  EXPECT_TRUE(playerBeforeStart);
  EXPECT_EQ(engine->ActiveScene().FindAllWithTag("Player").size(), 1u);
  SceneObject* truck = Player();
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->Name(), "Vehicle2");
  // The loader's object has no parent, so its local position is also the world position to expect.
  EXPECT_EQ(truck->WorldPosition(), (Vec3{5, 0, 7}));
  EXPECT_NEAR(truck->WorldRotation().YawDegrees(), 45, 1e-3);
  EXPECT_EQ(Shown(), (std::set<int>{1}));
}

TEST_F(LevelLoaderTest, BusSceneUsesTheBusKeys) {
  // Each key gets a different number, so reading a car key in place of a bus key would show the
  // wrong level or vehicle.
  Save("CarLevelID", 7);
  Save("BusLevelID", 2);
  Save("BusID", 1);
  Save("CarID", 0);
  Open({VehicleType::Bus, 4, 3});
  EXPECT_EQ(Shown(), (std::set<int>{2}));
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->Name(), "Vehicle1");
  // levelno comes from CarLevelID even in a bus scene, while the level shown comes from
  // BusLevelID.
  EXPECT_EQ(LevelLoader::levelno, 7);
}

// A vehicle index outside the list gives vehicle 0, and a negative level gives layout 0. Too large
// a car level wraps, 40 of 30 layouts giving 10, but bus level 70 of 3 gives 0, not the remainder
// 1. An empty entry passes the choice on to the next layout, round the end if need be: bus level 3
// with 2 and 3 empty ends at 0. Car level 56 wraps to 1 first and, that being empty, moves on to
// 2.
TEST_F(LevelLoaderTest, StoredIndicesOutsideTheListsFallBackWithOneLine) {
  struct Case {
    const char* name;
    LevelScene layout;
    std::vector<std::pair<std::string, int>> saved;
    std::set<int> shown;
    std::string vehicle;
    std::string line;
  };
  const Case cases[] = {
      {"car 99",
       {},
       {{"CarID", 99}},
       {0},
       "Vehicle0",
       "CarID 99 has no vehicle, spawning vehicle 0"},
      {"negative car",
       {},
       {{"CarID", -1}},
       {0},
       "Vehicle0",
       "CarID -1 has no vehicle, spawning vehicle 0"},
      {"bus level 70 of 3",
       {VehicleType::Bus, 3, 2},
       {{"BusLevelID", 70}},
       {0},
       "Vehicle0",
       "BusLevelID 70 has no level layout 70, showing layout 0"},
      {"truck level -2",
       {VehicleType::Truck, 3, 2},
       {{"TruckLevelID", -2}},
       {0},
       "Vehicle0",
       "TruckLevelID -2 has no level layout -2, showing layout 0"},
      {"car level 40 of 30 layouts",
       {VehicleType::Car, 30, 2},
       {{"CarLevelID", 40}},
       {10},
       "Vehicle0",
       "CarLevelID 40 has no level layout 40, showing layout 10"},
      {"negative car level",
       {},
       {{"CarLevelID", -5}},
       {0},
       "Vehicle0",
       "CarLevelID -5 has no level layout -5, showing layout 0"},
      {"car layout 3 did not load",
       {VehicleType::Car, 55, 2, false, {3}},
       {{"CarLevelID", 3}},
       {4},
       "Vehicle0",
       "CarLevelID 3 has no level layout 3, showing layout 4"},
      {"the last bus layouts did not load",
       {VehicleType::Bus, 4, 2, false, {2, 3}},
       {{"BusLevelID", 3}},
       {0},
       "Vehicle0",
       "BusLevelID 3 has no level layout 3, showing layout 0"},
      {"past the random level onto a layout that did not load",
       {VehicleType::Car, 55, 2, false, {1}},
       {{"CarLevelID", 56}},
       {2},
       "Vehicle0",
       "CarLevelID 56 is past the random level 55, showing layout 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    pending = c.saved;
    engine.reset();
    Open(c.layout);
    EXPECT_EQ(Shown(), c.shown);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Name(), c.vehicle);
    EXPECT_EQ(Log::Count(c.line), 1u);
  }
}

// The random level draws from the first 29 layouts, yet only 5 exist here, so a draw such as 20
// must still end on one of them.
TEST_F(LevelLoaderTest, RandomDrawBeyondAShortListStillShowsALayout) {
  Save("CarLevelID", 55);
  for (unsigned long long seed = 1; seed <= 8; ++seed) {
    Open({VehicleType::Car, 5, 1}, seed);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_NE(Player(), nullptr);
  }
}

TEST_F(LevelLoaderTest, ScreenLayoutFollowsControl) {
  struct Case {
    const char* name;
    std::optional<int> control;
    ScreenOrientation orientation;
    bool landscape, portrait;
  };
  const Case cases[] = {
      {"missing", std::nullopt, ScreenOrientation::LandscapeLeft, true, false},
      {"landscape", 0, ScreenOrientation::LandscapeLeft, true, false},
      {"portrait", 1, ScreenOrientation::Portrait, false, true},
      {"other", 2, ScreenOrientation::PortraitUpsideDown, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pending.clear();
    // Made here rather than by Open, since the orientation has to be set after the engine exists
    // but before the scene loads.
    engine = std::make_unique<Engine>();
    if (c.control) Save("control", *c.control);
    // Whatever the window had before stays when "control" says nothing.
    engine->Device().SetOrientation(ScreenOrientation::PortraitUpsideDown);
    Load({});
    // A missing key gives landscape just as 0 does; with 2 the orientation set above survives and
    // both interfaces stay hidden.
    EXPECT_EQ(engine->Device().Orientation(), c.orientation);
    EXPECT_EQ(loader->lanscapeCanvas->ActiveSelf(), c.landscape);
    EXPECT_EQ(loader->potraitCanvas->ActiveSelf(), c.portrait);
  }
}

}  // namespace
}  // namespace ts
