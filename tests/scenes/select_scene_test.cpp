// The level list and showroom screens of the three families as built: what a
// player sees first, stored values out of range, and the paint and rims the
// vehicles keep into their levels.

#include "scenes/select_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/paint_loader.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"

namespace ts {
namespace {

// Works the level list and the showroom through their own buttons, then checks the scene tree and
// the stored values. Each test writes its values to the store before it loads a scene, so the
// screen is built from them. A click on an open level leads from the list to the showroom, and
// Select there leads on to another scene. The store outlives a scene load, so later loads in a
// test also meet what earlier screens wrote.
class SelectScene : public test::GameSceneTest {
 protected:
  void Open(std::string_view scene) {
    // A failed assertion returns from Open alone; the calling test carries on with whatever scene
    // is active.
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunFrames(2);
  }
};

TEST_F(SelectScene, EachFamilyListsItsLevelsWithACameraFromTheFirstFrame) {
  const struct {
    std::string_view scene;
    int levels;
    const char* count;
    const char* title;
  } cases[] = {{scene_names::kCarSelect, 55, "CarLevelNum", "Car Parking"},
               {scene_names::kBusSelect, 15, "BusLevelNum", "Bus Parking"},
               {scene_names::kTruckSelect, 15, "TruckLevelNum", "Truck Parking"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    P().SetInt(c.count, 3);
    // Loaded without Open, whose two frames would let a camera that switches on late pass the
    // check below.
    ASSERT_TRUE(engine.LoadSceneNow(c.scene));
    Camera* camera = S().FindComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsActiveAndEnabled());
    engine.RunFrames(2);
    EXPECT_EQ(Text("/Canvas/LevelSelectMenu/Title"), c.title);
    // The title is a child of the same menu, so there must be more children than levels.
    EXPECT_EQ(At("/Canvas/LevelSelectMenu")->Children().size() > static_cast<size_t>(c.levels),
              true);
    for (int i = 0; i < c.levels; ++i) {
      const std::string button = "/Canvas/LevelSelectMenu/Level " + std::to_string(i);
      ASSERT_TRUE(Shown(button)) << i;
      EXPECT_EQ(Text(button + "/Number"), std::to_string(i + 1));
      // With a stored count of 3, indexes 0 to 2 (numbered 1 to 3 on screen) are open and the lock
      // starts at index 3.
      EXPECT_EQ(Shown(button + "/Lock"), i >= 3) << i;
    }
    EXPECT_EQ(At("/Canvas/LevelSelectMenu/Level " + std::to_string(c.levels)), nullptr);
    EXPECT_FALSE(Shown("/Canvas/CarSelectMenu"));
    // The showroom's vehicle comes only with the showroom.
    EXPECT_EQ(S().FindWithTag("Player"), nullptr);
  }
}

// The vehicle on show stands still and silent; only cars have the rims.
TEST_F(SelectScene, TheShowroomOpensOnTheChosenLevelWithItsVehicleOnShow) {
  const struct {
    std::string_view scene;
    const char* count;
    bool rims;
  } cases[] = {{scene_names::kCarSelect, "CarLevelNum", true},
               {scene_names::kBusSelect, "BusLevelNum", false},
               {scene_names::kTruckSelect, "TruckLevelNum", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    // A count of 1 leaves Level 1 locked, so its lock can only vanish after Back because the list
    // reads the count again.
    P().SetInt(c.count, 1);
    Open(c.scene);
    Click("/Canvas/LevelSelectMenu/Level 0");
    // A second of running gives a vehicle that is not held in place time to move off the Point
    // before the distance is measured.
    engine.RunSeconds(1);
    ASSERT_TRUE(Shown("/Canvas/CarSelectMenu"));
    SceneObject* vehicle = S().FindWithTag("Player");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_TRUE(vehicle->GetComponent<EngineSound>()->soundOff);
    EXPECT_LT(Distance(vehicle->WorldPosition(), At("/Showroom/Point")->WorldPosition()), 0.01f);
    EXPECT_EQ(At("/Canvas/CarSelectMenu/Customise/Rim 0") != nullptr, c.rims);
    EXPECT_NE(At("/Canvas/CarSelectMenu/Customise/Colour 7"), nullptr);

    // Back to the list, which shows a level opened meanwhile.
    P().SetInt(c.count, 2);
    Click("/Canvas/CarSelectMenu/Back");
    EXPECT_TRUE(Shown("/Canvas/LevelSelectMenu"));
    EXPECT_FALSE(Shown("/Canvas/CarSelectMenu"));
    EXPECT_FALSE(Shown("/Canvas/LevelSelectMenu/Level 1/Lock"));
  }
}

TEST_F(SelectScene, TheNightToggleIsStoredAMomentAfterItIsFlipped) {
  P().SetInt("CarLevelNum", 1);
  Open(scene_names::kCarSelect);
  Toggle* toggle = At("/Canvas/LevelSelectMenu/Night/Toggle")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  toggle->Click();
  // No frame has run since the click. HasKey tells a value not yet written from a written 0, which
  // is what off stores.
  EXPECT_FALSE(P().HasKey("NightMode"));
  engine.RunSeconds(0.35);
  EXPECT_EQ(P().GetInt("NightMode"), 3);
  toggle->Click();
  engine.RunSeconds(0.35);
  EXPECT_EQ(P().GetInt("NightMode"), 0);
}

// Whatever the store holds, every screen opens, its buttons work, and a
// level can still be reached.
TEST_F(SelectScene, StoredValuesOutOfRangeNeverBreakAScreen) {
  const struct {
    const char* key;
    int value;
  } ints[] = {{"CarID", 99},        {"BusID", -3},       {"TruckID", 1000000},
              {"NightMode", -1},    {"Cash", -250},      {"0RingID", 9},
              {"CarLevelNum", 999}, {"BusLevelNum", -7}, {"TruckLevelNum", 2147483647},
              {"CarLevelID", 70},   {"CarColor0", 12},   {"BusColor0", -1},
              {"FirstRun", 3},      {"Car0", 3},         {"Bus0", 3},
              {"Truck0", 3}};
  // Written once for all six scenes, so each screen also has to cope with what the ones before it
  // stored.
  for (const auto& v : ints) P().SetInt(v.key, v.value);
  P().SetFloat("CarMinutes0", NAN);
  P().SetFloat("CarSeconds1", -5);
  P().SetFloat("BusMinutes0", 1e30f);
  for (std::string_view scene :
       {scene_names::kCarSelect, scene_names::kBusSelect, scene_names::kTruckSelect,
        scene_names::kCarMode, scene_names::kBusMode, scene_names::kTruckMode}) {
    SCOPED_TRACE(std::string(scene));
    Open(scene);
    // Only the list screens have this menu; the mode screens take the else branch and are left
    // through Play.
    if (At("/Canvas/LevelSelectMenu")) {
      EXPECT_EQ(Text("/Canvas/LevelSelectMenu/Coins/Amount"), "Total Scores : -250");
      Click("/Canvas/LevelSelectMenu/Level 0");
      engine.RunFrames(2);
      if (!Shown("/Canvas/CarSelectMenu")) continue;  // the bus levels: a count below 0
      ASSERT_NE(S().FindWithTag("Player"), nullptr);
      // Next and Prev cancel out, so the car and truck showrooms finish on vehicle 0, the ID
      // expected after the loop. Buy is pressed in between, while the balance is below zero.
      Click("/Canvas/CarSelectMenu/Next");
      Click("/Canvas/CarSelectMenu/Buy");
      Click("/Canvas/CarSelectMenu/Prev");
      if (At("/Canvas/CarSelectMenu/Customise/Rim 1"))
        Click("/Canvas/CarSelectMenu/Customise/Rim 1");
      Click("/Canvas/CarSelectMenu/Customise/Colour 3");
      engine.RunFrames(2);
      // Stepping through the vehicles has to remove the one shown before, or two objects would
      // carry the tag.
      EXPECT_EQ(S().FindAllWithTag("Player").size(), 1u);
      // Neither Buy nor the rim may change a balance that cannot pay for them.
      EXPECT_EQ(P().GetInt("Cash"), -250);
      Click("/Canvas/CarSelectMenu/Select");
    } else {
      EXPECT_TRUE(Shown("/Canvas/DayHover"));  // -1 is not night
      Click("/Canvas/Play");
    }
    engine.RunFrames(3);
    EXPECT_NE(S().Name(), std::string(scene));
  }
  // The showrooms record the vehicle they showed; no bus level was open.
  EXPECT_EQ(P().GetInt("CarID"), 0);
  EXPECT_EQ(P().GetInt("TruckID"), 0);
  EXPECT_EQ(P().GetInt("BusID"), -3);
}

TEST_F(SelectScene, ABusKeepsItsColourAndACarItsRimsInTheirLevels) {
  P().SetInt("BusLevelNum", 1);
  P().SetInt("BusID", 3);
  P().SetInt("Bus3", 3);
  Open(scene_names::kBusSelect);
  Click("/Canvas/LevelSelectMenu/Level 0");
  engine.RunFrames(2);
  Click("/Canvas/CarSelectMenu/Customise/Colour 5");
  // Copied by value, because the showroom's vehicle and its loader do not outlast the scene that
  // Select leaves.
  const Color chosen = S().FindWithTag("Player")->GetComponent<PaintLoader>()->palette[5];
  EXPECT_EQ(S().FindWithTag("Player")->GetComponent<PaintLoader>()->paintMaterial->color, chosen);
  Click("/Canvas/CarSelectMenu/Select");
  engine.Frame();
  ASSERT_EQ(S().Name(), scene_names::kBusMode);
  // Loaded directly instead of through the mode screen, so the colour can only arrive by way of
  // the store.
  Open(scene_names::kBusDay);
  SceneObject* bus = S().FindWithTag("Player");
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->Name(), "School bus");
  EXPECT_EQ(bus->GetComponent<PaintLoader>()->paintMaterial->color, chosen);

  P().SetInt("CarLevelNum", 1);
  P().SetInt("CarID", 0);
  P().SetInt("Cash", 400);
  Open(scene_names::kCarSelect);
  Click("/Canvas/LevelSelectMenu/Level 0");
  engine.RunFrames(2);
  Click("/Canvas/CarSelectMenu/Customise/Rim 1");
  // Rim 1 uses up the whole 400, so the purchase is settled as soon as the button is clicked.
  EXPECT_EQ(P().GetInt("Cash"), 0);
  // Select is never pressed here: the rim has to be stored by the click on it, not on leaving the
  // showroom.
  Open(scene_names::kCarDay);
  // The rims are separate objects under each wheel, so all four must show the new one and hide the
  // old.
  for (const char* wheel : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
    EXPECT_TRUE(Shown("/Hatch/" + std::string(wheel) + "/Rim1")) << wheel;
    EXPECT_FALSE(Shown("/Hatch/" + std::string(wheel) + "/Rim0")) << wheel;
  }
}

}  // namespace
}  // namespace ts
