#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/parking_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"
#include "vehicle/car_input.h"
#include "vehicle/level_loader.h"

namespace ts {
namespace {

class CarLevelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    RegisterGameScenes(engine.Scenes(), SourceContent());
  }
  void Load(std::string_view name = scene_names::kCarDay) {
    ASSERT_TRUE(engine.LoadSceneNow(name));
  }
  Scene& S() { return engine.ActiveScene(); }
  Button& ButtonAt(const char* path) {
    SceneObject* o = S().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<Button>();
  }
  int ShownLevel() {
    int shown = -1, count = 0;
    SceneObject* levels = S().FindPath("/LevelLoader/Levels");
    for (size_t i = 0; i < levels->Children().size(); ++i)
      if (levels->Children()[i]->ActiveSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -1 - count;
  }

  Engine engine;
};

// Only the shown level is built as the scene loads: the other level roots
// stay recipes, and one shown later gets its own place and manager then.
TEST_F(CarLevelScene, OnlyTheShownLevelIsBuilt) {
  engine.Prefs().SetInt("CarLevelID", 3);
  Load();
  engine.Frame();
  SceneObject* levels = S().FindPath("/LevelLoader/Levels");
  for (size_t i = 0; i < levels->Children().size(); ++i)
    EXPECT_EQ(levels->Children()[i]->Children().empty(), i != 3) << "level " << i;
  SceneObject* later = S().FindPath("/LevelLoader/Levels/Level 7");
  later->SetActive(true);
  EXPECT_NE(later->FindChild("Manager/"), nullptr);
  EXPECT_NE(later->FindChild("Place/Corner1"), nullptr);
}

TEST_F(CarLevelScene, ChosenLayoutShowsAndChosenCarSpawnsAtItsSpawnPoint) {
  engine.Prefs().SetInt("CarLevelID", 3);
  engine.Prefs().SetInt("CarID", 2);
  Load();
  engine.RunFrames(2);
  EXPECT_EQ(ShownLevel(), 3);
  SceneObject* player = S().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Name(), "Coupe");
  SceneObject* spawn = S().FindPath("/LevelLoader/Levels/Level 3/CarLoader");
  EXPECT_LT(Distance(player->WorldPosition(), spawn->WorldPosition()), 0.3f);
  EXPECT_EQ(S().FindAllWithTag("Player").size(), 1u);

  ASSERT_TRUE(CarInput::instance);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(CarInput::instance->started);
  engine.RunSeconds(0.2);
  EXPECT_TRUE(CarInput::instance->started);
  EXPECT_EQ(CarInput::instance->carController.Get(), player->GetComponent<VehicleController>());
}

TEST_F(CarLevelScene, RandomLevelShowsOneOfTheFirst29) {
  engine.Prefs().SetInt("CarLevelID", 55);
  for (int run = 0; run < 6; ++run) {
    Load();
    engine.RunFrames(1);
    int shown = ShownLevel();
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 28);
    EXPECT_EQ(LevelLoader::levelno, 55);
  }
}

TEST_F(CarLevelScene, StoredIndicesOutsideTheListsFallBackToTheFirst) {
  struct Case {
    std::string_view scene;
    const char* levelKey;
    const char* vehicleKey;
    int level, vehicle, expectLevel;
  } cases[] = {
      {scene_names::kBusDay, "BusLevelID", "BusID", 70, 99, 0},
      {scene_names::kTruckNight, "TruckLevelID", "TruckID", -4, 7, 0},
      {scene_names::kCarDay, "CarLevelID", "CarID", 20, 99, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    engine.Prefs().SetInt(c.levelKey, c.level);
    engine.Prefs().SetInt(c.vehicleKey, c.vehicle);
    Load(c.scene);
    engine.RunFrames(2);
    EXPECT_EQ(ShownLevel(), c.expectLevel);
    SceneObject* player = S().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<VehicleController>() != nullptr, true);
  }
}

TEST_F(CarLevelScene, OrientationFollowsTheStoredScreenLayout) {
  struct Case {
    int control;  // -1: missing
    ScreenOrientation orientation;
    bool landscape, portrait;
  } cases[] = {{-1, ScreenOrientation::LandscapeLeft, true, false},
               {0, ScreenOrientation::LandscapeLeft, true, false},
               {1, ScreenOrientation::Portrait, false, true},
               {2, ScreenOrientation::AutoRotation, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Engine e;
    RegisterGameScenes(e.Scenes(), SourceContent());
    if (c.control >= 0) e.Prefs().SetInt("control", c.control);
    e.Device().SetOrientation(ScreenOrientation::AutoRotation);
    ASSERT_TRUE(e.LoadSceneNow(scene_names::kCarDay));
    e.RunFrames(1);
    EXPECT_EQ(e.Device().Orientation(), c.orientation);
    EXPECT_EQ(e.ActiveScene().FindPath("/LandscapeCanvas")->ActiveSelf(), c.landscape);
    EXPECT_EQ(e.ActiveScene().FindPath("/PortraitCanvas")->ActiveSelf(), c.portrait);
    // The driving controls are there whatever the layout.
    EXPECT_NE(e.ActiveScene().Find("/Canvas/Controls/Accelerator"), nullptr);
  }
}

// Every vehicle template hums: a looping "engine" source that plays from the
// moment the vehicle is in the level and rises in pitch as it speeds up.
TEST_F(CarLevelScene, TheSpawnedVehicleHumsFasterAsItDrives) {
  struct Case {
    std::string_view scene;
    const char* vehicleKey;
  } cases[] = {{scene_names::kCarDay, "CarID"},
               {scene_names::kBusNight, "BusID"},
               {scene_names::kTruckDay, "TruckID"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    engine.Prefs().SetInt(c.vehicleKey, 1);
    Load(c.scene);
    engine.RunSeconds(0.5);
    SceneObject* player = S().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* sound = player->GetComponent<EngineSound>();
    ASSERT_NE(sound, nullptr);
    AudioSource* hum = sound->audioSource.Get();
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->clip, ClipLibrary::Shared().Get("engine"));
    EXPECT_TRUE(hum->loop);
    EXPECT_TRUE(hum->IsPlaying());
    const float idle = hum->pitch;
    ButtonAt("/Canvas/Controls/Accelerator").Press();
    engine.RunSeconds(2);
    EXPECT_GT(hum->pitch, idle + 0.1f);
    ButtonAt("/Canvas/Controls/Accelerator").Release();
  }
}

// Drives level 0 the way a player does: gear, accelerator and steering
// buttons, watching the car, until it stands in the place and the level is won.
TEST_F(CarLevelScene, PressingTheOnScreenButtonsParksTheCarAndWinsTheLevel) {
  engine.Prefs().SetInt("CarLevelID", 0);
  engine.Prefs().SetInt("CarLevelNum", 1);
  engine.Prefs().SetInt("CarID", 0);
  Load();
  engine.RunSeconds(0.5);
  SceneObject* player = S().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  SceneObject* place = S().FindPath("/LevelLoader/Levels/Level 0/Place");
  auto* manager = S().FindWithTag("Manager")->GetComponent<ParkingManager>();

  Button& accelerator = ButtonAt("/Canvas/Controls/Accelerator");
  Button& left = ButtonAt("/Canvas/Controls/Arrows/Left");
  Button& right = ButtonAt("/Canvas/Controls/Arrows/Right");
  Button& gear = ButtonAt("/Canvas/Controls/Gear");

  // Shift into reverse and back, as a player checking the gear would.
  gear.Press();
  gear.Release();
  EXPECT_TRUE(CarInput::instance->ReverseGear);
  gear.Press();
  gear.Release();
  EXPECT_FALSE(CarInput::instance->ReverseGear);

  // Nudge the steering left and right, then drive straight up to the place.
  left.Press();
  engine.RunSeconds(0.2);
  left.Release();
  right.Press();
  engine.RunSeconds(0.2);
  right.Release();

  auto along = [&] {
    Vec3 d = player->WorldPosition() - place->WorldPosition();
    return Dot(d, place->Forward());
  };
  auto across = [&] {
    Vec3 d = player->WorldPosition() - place->WorldPosition();
    return Dot(d, place->Right());
  };
  accelerator.Press();
  double driven = 0;
  while (along() < -3.0f && driven < 30) {
    // Keep it on the line with short taps, like a thumb on the arrows.
    if (across() > 0.25f) {
      left.Press();
      engine.RunFrames(3);
      left.Release();
    } else if (across() < -0.25f) {
      right.Press();
      engine.RunFrames(3);
      right.Release();
    }
    engine.Frame();
    driven += Engine::kFrameSeconds;
  }
  accelerator.Release();  // the released pedal holds the car with the hand brake

  // It rolls to a stop inside; from then on the countdown reads 3, 2, 1, and
  // the level is won as the full bar opens the finish window.
  auto* countdown = S().FindPath("/Canvas/CountDown")->GetComponent<Label>();
  std::vector<std::string> shown;
  auto frame = [&] {
    engine.Frame();
    if (shown.empty() || shown.back() != countdown->text) shown.push_back(countdown->text);
  };
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(along(), 0, 1.0f) << "stopped at " << along();
  EXPECT_NEAR(across(), 0, 0.5f);
  EXPECT_TRUE(manager->AllFlagsSet());
  for (double t = 0; t < 6 && !manager->Finished(); t += Engine::kFrameSeconds) frame();
  EXPECT_FALSE(countdown->Object().ActiveSelf());  // it would stand over the window
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_TRUE(manager->Finished());
  EXPECT_TRUE(S().FindPath("/Canvas/FinishMenu")->ActiveSelf());
  EXPECT_FALSE(S().FindPath("/Canvas/Controls")->ActiveSelf());
  EXPECT_EQ(engine.Prefs().GetInt("CarLevelNum"), 2);
  // Level 0 has no clock: its starting 0 minutes 59 seconds are the best
  // time, and only the seconds differ from what a missing key reads.
  EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("CarMinutes0"), 0);
  EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("CarSeconds0"), 59);
}

}  // namespace
}  // namespace ts
