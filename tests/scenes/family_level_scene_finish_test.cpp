// The end of a family parking level as the player meets it: the vehicle parked
// in the place, the bar filling at its own rate, the finish window that is the
// win, and where its buttons and the failure windows' buttons lead.

#include <gtest/gtest.h>

#include <string>

#include "level/parking_manager.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_layout.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "state/pref_keys.h"
#include "support/game_scene_test.h"

namespace ts {
namespace {

class FamilyLevelFinish : public test::GameSceneTest {
 protected:
  ParkingManager* Manager() {
    SceneObject* m = S().FindWithTag("Manager");
    return m ? m->GetComponent<ParkingManager>() : nullptr;
  }
  void Load(std::string_view scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunSeconds(0.5);
  }
  // Puts the vehicle, standing still, on the shown level's place and runs
  // until the finish window opens. Seconds from the first frame with all six
  // sensors set to the window; -1 when it never opened.
  double Park(double maxSeconds = 8) {
    SceneObject* place = S().Find("Place");
    SceneObject* vehicle = S().FindWithTag("Player");
    if (!place || !vehicle) return -1;
    Vec3 at = place->WorldPosition();
    at.y = vehicle->WorldPosition().y;
    vehicle->GetComponent<RigidBody>()->Teleport(at, place->WorldRotation());
    int frames = 0, inAt = -1;
    for (; frames < maxSeconds * 60; ++frames) {
      engine.Frame();
      if (inAt < 0 && Manager() && Manager()->AllFlagsSet()) inAt = frames;
      if (Shown("/Canvas/FinishMenu")) break;
    }
    return inAt < 0 || !Shown("/Canvas/FinishMenu") ? -1 : (frames - inAt) / 60.0;
  }
};

// The vehicle carries more than one shape, and a corner zone acts on every
// "Player" collider staying in it: the vehicle must count once, so the bar
// fills in the 2 s it is made for, whatever the vehicle.
TEST_F(FamilyLevelFinish, TheBarFillsAtItsOwnRateWhateverTheVehicle) {
  const struct {
    std::string_view scene;
    const char* vehicleKey;
    int vehicle;
  } cases[] = {{scene_names::kCarDay, "CarID", 0},     {scene_names::kCarNight, "CarID", 4},
               {scene_names::kBusDay, "BusID", 1},     {scene_names::kBusNight, "BusID", 3},
               {scene_names::kTruckDay, "TruckID", 0}, {scene_names::kTruckNight, "TruckID", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " vehicle " + std::to_string(c.vehicle));
    P().SetInt(c.vehicleKey, c.vehicle);
    Load(c.scene);
    EXPECT_NEAR(Park(), 2.0, 0.06);
  }
}

// The win used to be kept only 4 s after the vehicle got in, 2 s after the
// window said so; a button pressed in between threw it away.
TEST_F(FamilyLevelFinish, WhateverThePlayerPressesInTheFinishWindowTheWinIsKept) {
  const struct {
    const char* button;
    std::string_view scene;
    int level;
  } cases[] = {{"Retry", scene_names::kCarDay, 0},
               {"Next", scene_names::kCarDay, 1},
               {"Levels", scene_names::kCarSelect, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    P().SetInt("CarLevelID", 0);
    P().SetInt("CarLevelNum", 1);
    P().SetFloat("CarSeconds0", 0);
    Load(scene_names::kCarDay);
    ASSERT_GT(Park(), 0);
    EXPECT_TRUE(Shown("/Canvas/Helper"));  // "Next level unlocked"
    ClickShown("/Canvas/FinishMenu/Buttons/" + std::string(c.button));
    engine.Frame();
    EXPECT_EQ(S().Name(), c.scene);
    EXPECT_EQ(P().GetInt("CarLevelNum"), 2);
    EXPECT_EQ(P().GetInt("CarLevelID"), c.level);
    // Level 0 has no clock: its best time is the clock's start, 0:59.
    EXPECT_FLOAT_EQ(P().GetFloat("CarSeconds0"), 59);
    EXPECT_EQ(engine.Time().Scale(), 1.0f);
  }
  // The level list shows what was won.
  engine.RunFrames(2);
  EXPECT_FALSE(Shown("/Canvas/LevelSelectMenu/Level 1/Lock"));
  EXPECT_TRUE(Shown("/Canvas/LevelSelectMenu/Level 2/Lock"));
  EXPECT_EQ(At("/Canvas/LevelSelectMenu/Level 0/BestTime")->GetComponent<Label>()->text, "00:59");
}

TEST_F(FamilyLevelFinish, NextLeadsToTheNextOpenLevelAndIsGoneOnTheLast) {
  const struct {
    std::string_view scene;
    VehicleType family;
    int level, open;
    int next;  // -1: no Next button
  } cases[] = {
      {scene_names::kCarDay, VehicleType::Car, 3, 4, 4},       // the newest: it opens the next
      {scene_names::kCarDay, VehicleType::Car, 2, 9, 3},       // an older one: the next is open
      {scene_names::kCarNight, VehicleType::Car, 54, 55, -1},  // the last car level
      {scene_names::kBusDay, VehicleType::Bus, 14, 15, -1},    // the last bus level
      {scene_names::kTruckDay, VehicleType::Truck, 6, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
    P().SetInt(LevelIdKey(c.family), c.level);
    P().SetInt(LevelNumKey(c.family), c.open);
    Load(c.scene);
    ASSERT_GT(Park(), 0);
    EXPECT_EQ(Shown("/Canvas/FinishMenu/Buttons/Next"), c.next >= 0);
    if (c.next < 0) continue;
    ClickShown("/Canvas/FinishMenu/Buttons/Next");
    EXPECT_EQ(At("/Canvas/LoadingText")->GetComponent<Label>()->text, "Please Wait...");
    engine.Frame();
    EXPECT_EQ(S().Name(), c.scene);
    EXPECT_EQ(P().GetInt(LevelIdKey(c.family)), c.next);
    engine.RunFrames(2);
    EXPECT_TRUE(Shown("/LevelLoader/Levels/Level " + std::to_string(c.next)));
  }
}

// The digit was drawn over the title of the finish window.
TEST_F(FamilyLevelFinish, TheCountdownNeverStandsOverAWindow) {
  Load(scene_names::kCarDay);
  ASSERT_GT(Park(), 0);
  EXPECT_FALSE(Shown("/Canvas/CountDown"));
  // A window that opens while the countdown shows (a crash at the fourth hit
  // leaves it there) is drawn over it.
  for (const char* window :
       {"/Canvas/FinishMenu", "/Canvas/FailedMenu", "/Canvas/FailedMenuTime"}) {
    At("/Canvas/CountDown")->SetActive(true);
    At(window)->SetActive(true);
    UiLayout layout;
    layout.Build(S(), 1280, 720);
    const int digit = layout.Find(At("/Canvas/CountDown"));
    const int title = layout.Find(At(std::string(window) + "/Title"));
    ASSERT_GE(digit, 0);
    ASSERT_GE(title, 0);
    EXPECT_LT(digit, title) << window;  // drawn first, so under the window
  }
}

TEST_F(FamilyLevelFinish, TheFailureWindowsLeadToTheLevelAgainOrToTheList) {
  const struct {
    const char* button;
    std::string_view scene;
  } cases[] = {{"Retry", scene_names::kBusNight}, {"Levels", scene_names::kBusSelect}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    P().SetInt("BusLevelNum", 3);
    Load(scene_names::kBusNight);
    Manager()->TimeFailed();
    ASSERT_TRUE(Shown("/Canvas/FailedMenuTime"));
    ClickShown("/Canvas/FailedMenuTime/Buttons/" + std::string(c.button));
    engine.Frame();
    EXPECT_EQ(S().Name(), c.scene);
    EXPECT_EQ(P().GetInt("BusLevelNum"), 3);  // a lost level opens nothing
  }
  Load(scene_names::kTruckDay);
  Manager()->CollideFailed();
  engine.Time().SetScale(0);  // as the fourth hit of a fixed obstacle leaves it
  ClickShown("/Canvas/FailedMenu/Buttons/Levels");
  engine.Frame();
  EXPECT_EQ(S().Name(), scene_names::kTruckSelect);
  EXPECT_EQ(engine.Time().Scale(), 1.0f);
}

}  // namespace
}  // namespace ts
