// The pause menu as the vehicle-family levels wire it: the Pause button of the
// driving controls, the pause panel's buttons, and the Retry buttons of the
// finish and failure windows.

#include <gtest/gtest.h>

#include <string>

#include "level/parking_manager.h"
#include "level_ui/pause_men.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// One engine serves a whole test, while googletest builds a new fixture for the next one. Prefs
// and audio history therefore last across the loads inside a test but never reach another test.
// Objects are addressed by absolute scene path, so renaming one in the scene breaks the tests
// here.
class PauseMenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is reached statically and is not renewed with the engine, so it is emptied here.
    // Otherwise a message from an earlier test could fail the check that ends the Exit test.
    Log::Clear();
    RegisterGameScenes(engine.Scenes(), SourceContent());
    engine.Time().SetScale(1);
  }
  void Load(std::string_view name) {
    // ASSERT leaves only this helper, not the test that called it. The two frames give the new
    // scene time to start up before a test looks at it.
    ASSERT_TRUE(engine.LoadSceneNow(name));
    engine.RunFrames(2);
  }
  SceneObject& At(const char* path) {
    SceneObject* o = engine.ActiveScene().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  void Click(const char* path) { At(path).GetComponent<Button>()->Click(); }
  bool Shown(const char* path) { return At(path).ActiveInHierarchy(); }
  // Counts over the whole audio history, so a caller takes the number before its click and expects
  // one more, rather than comparing with a fixed total.
  int Clicks() {
    int n = 0;
    for (const auto& record : engine.Audio().History())
      if (record.clip == "click") ++n;
    return n;
  }

  Engine engine;
};

TEST_F(PauseMenuScene, PauseButtonPausesEveryFamilyLevelAndResumeGoesOn) {
  engine.Prefs().SetInt("Cash", 340);
  for (std::string_view name :
       {scene_names::kCarDay, scene_names::kCarNight, scene_names::kBusDay, scene_names::kBusNight,
        scene_names::kTruckDay, scene_names::kTruckNight}) {
    SCOPED_TRACE(std::string(name));
    Load(name);
    ASSERT_FALSE(Shown("/Canvas/PauseMenu"));
    ASSERT_TRUE(Shown("/Canvas/Controls"));
    const int clicks = Clicks();

    Click("/Canvas/Controls/Pause");
    EXPECT_EQ(engine.Time().Scale(), 0.0f);
    EXPECT_TRUE(Shown("/Canvas/PauseMenu"));
    EXPECT_FALSE(Shown("/Canvas/Controls"));
    EXPECT_EQ(At("/Canvas/PauseMenu/AllScore").GetComponent<Label>()->text,
              "Total Score is :   340");
    EXPECT_EQ(Clicks(), clicks + 1);
    // At scale 0 the clock must not move at all, hence the exact comparison after 30 frames. The
    // same reading is the lower bound once Resume has set the clock going again.
    const double now = engine.Time().Now();
    engine.RunFrames(30);
    EXPECT_EQ(engine.Time().Now(), now);

    Click("/Canvas/PauseMenu/Buttons/Resume");
    EXPECT_EQ(engine.Time().Scale(), 1.0f);
    EXPECT_FALSE(Shown("/Canvas/PauseMenu"));
    EXPECT_TRUE(Shown("/Canvas/Controls"));
    engine.RunFrames(30);
    EXPECT_GT(engine.Time().Now(), now);
  }
}

TEST_F(PauseMenuScene, PauseMenuFindsTheSpawnedVehicle) {
  Load(scene_names::kCarDay);
  PauseMen* menu = engine.ActiveScene().FindComponent<PauseMen>();
  ASSERT_NE(menu, nullptr);
  // Asserted first because two null pointers would compare equal below and pass the test without
  // any vehicle.
  ASSERT_NE(engine.ActiveScene().FindWithTag("Player"), nullptr);
  EXPECT_EQ(menu->PlayerCar.Get(), engine.ActiveScene().FindWithTag("Player"));
}

TEST_F(PauseMenuScene, RetryOfEveryWindowRebuildsTheLevelRunning) {
  for (const char* window : {"/Canvas/PauseMenu", "/Canvas/FinishMenu", "/Canvas/FailedMenu",
                             "/Canvas/FailedMenuTime"}) {
    SCOPED_TRACE(window);
    Load(scene_names::kBusNight);
    // The handle is held across the reload and reads false once its manager is destroyed. That
    // proves the level was really rebuilt, which the scene name cannot show, as it is the same
    // before and after.
    Handle<ParkingManager> manager = engine.ActiveScene().FindComponent<ParkingManager>();
    ASSERT_TRUE(manager);
    // As the level leaves it: the window up, the controls gone, the game stopped.
    At(window).SetActive(true);
    At("/Canvas/Controls").SetActive(false);
    engine.Time().SetScale(0);

    // Every window keeps its buttons in a row of their own.
    const std::string button = std::string(window) + "/Buttons/Retry";
    // The click comes while time stands at 0, so Retry must not depend on game time. The waiting
    // text is read before the next frame because that frame replaces the scene, and the label
    // found afterwards is the new scene's empty one.
    Click(button.c_str());
    EXPECT_EQ(At("/Canvas/LoadingText").GetComponent<Label>()->text, "Please Wait...");
    engine.Frame();
    EXPECT_FALSE(manager);
    EXPECT_EQ(engine.ActiveScene().Name(), scene_names::kBusNight);
    EXPECT_EQ(engine.Time().Scale(), 1.0f);
    EXPECT_FALSE(Shown(window));
    EXPECT_TRUE(Shown("/Canvas/Controls"));
    EXPECT_EQ(At("/Canvas/LoadingText").GetComponent<Label>()->text, "");
  }
}

TEST_F(PauseMenuScene, AfterParkingTheFinishWindowsRetryPlaysTheLevelAgain) {
  // "Back it in": backed straight into its bay with the on-screen controls.
  engine.Prefs().SetInt("CarLevelID", 2);
  engine.Prefs().SetInt("CarID", 0);
  Load(scene_names::kCarDay);
  engine.RunSeconds(0.5);  // the driving input takes the vehicle after a moment
  Click("/Canvas/Controls/Gear");
  Button& accelerator = *At("/Canvas/Controls/Accelerator").GetComponent<Button>();
  accelerator.Press();
  // The press is timed and never looks at where the car is. A change to the car's acceleration or
  // to level 2's layout moves the stopping point and needs new times here. The 3.5 seconds after
  // the release must cover both the roll to a stop and the wait in the bay before the win.
  engine.RunSeconds(3.4);
  accelerator.Release();
  engine.RunSeconds(3.5);
  ASSERT_TRUE(Shown("/Canvas/FinishMenu"));
  ASSERT_FALSE(Shown("/Canvas/Controls"));
  Handle<ParkingManager> manager = engine.ActiveScene().FindComponent<ParkingManager>();

  Click("/Canvas/FinishMenu/Buttons/Retry");
  engine.Frame();
  EXPECT_FALSE(manager);
  EXPECT_EQ(engine.ActiveScene().Name(), scene_names::kCarDay);
  EXPECT_FALSE(Shown("/Canvas/FinishMenu"));
  EXPECT_TRUE(Shown("/Canvas/Controls"));
  // The level root is looked up one frame later than the canvas, which leaves the new scene a
  // running frame to show the level stored in CarLevelID. The finish window is checked again in
  // case that frame reopened it.
  engine.Frame();
  EXPECT_TRUE(Shown("/LevelLoader/Levels/Level 2"));
  EXPECT_FALSE(Shown("/Canvas/FinishMenu"));
}

TEST_F(PauseMenuScene, ExitLeavesForTheFamilysLevelList) {
  const struct {
    std::string_view level, list;
  } cases[] = {{scene_names::kTruckDay, scene_names::kTruckSelect},
               {scene_names::kBusNight, scene_names::kBusSelect},
               {scene_names::kCarNight, scene_names::kCarSelect}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level));
    Load(c.level);
    Click("/Canvas/Controls/Pause");
    Click("/Canvas/PauseMenu/Buttons/Exit");
    engine.Frame();
    EXPECT_EQ(engine.ActiveScene().Name(), c.list);
    // Pausing had set the scale to 0, so Exit must put it back or the list scene would open with
    // its time standing still.
    EXPECT_EQ(engine.Time().Scale(), 1.0f);
  }
  // One check after the loop covers all three exits, since the log is not cleared between the
  // cases.
  EXPECT_FALSE(Log::Contains("no scene named Garage Bus"));
}

}  // namespace
}  // namespace ts
