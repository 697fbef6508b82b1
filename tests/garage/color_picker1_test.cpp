// The paint chooser: the colour saved per vehicle and family, shown on the
// vehicle at once and again whenever that vehicle is spawned later.

#include "garage/color_picker1.h"

#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/vehicle/paint_loader.h"
#include "state/pref_keys.h"
#include "support/test_showroom.h"

namespace ts {
namespace {

Color PaintOf(Engine& engine) {
  SceneObject* vehicle = engine.ActiveScene().FindWithTag("Player");
  return vehicle->GetComponentInChildren<PaintLoader>()->paintMaterial->color;
}

TEST(ColorPicker1, TheColourIsSavedForTheVehicleOnShowAndComesBackWithIt) {
  struct Case {
    VehicleType family;
    int vehicle, colour;
    const char* key;
  } cases[] = {{VehicleType::Bus, 3, 5, "BusColor3"},
               {VehicleType::Car, 2, 7, "CarColor2"},
               {VehicleType::Truck, 0, 1, "TruckColor0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Engine engine;
    test::Showroom room;
    test::RegisterShowroom(engine, room, c.family);
    engine.Prefs().SetInt(ChosenVehicleKey(c.family), c.vehicle);
    ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
    engine.Frame();
    room.paint->SetColor(c.colour);
    EXPECT_EQ(engine.Prefs().GetInt(c.key), c.colour);
    EXPECT_EQ(PaintOf(engine), room.paint->Colors[c.colour]);

    // Stepping away and back spawns a fresh copy, painted by its loader.
    room.select->NextCar();
    engine.Frame();
    room.select->PrevCar();
    engine.Frame();
    EXPECT_EQ(PaintOf(engine), room.paint->Colors[c.colour]);
  }
}

TEST(ColorPicker1, AColourThePaletteLacksChangesNothing) {
  Engine engine;
  test::Showroom room;
  test::RegisterShowroom(engine, room, VehicleType::Car);
  ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
  engine.Frame();
  const Color before = PaintOf(engine);
  for (int id : {8, -1, 100}) room.paint->SetColor(id);
  EXPECT_FALSE(engine.Prefs().HasKey("CarColor0"));
  EXPECT_EQ(PaintOf(engine), before);
}

}  // namespace
}  // namespace ts
