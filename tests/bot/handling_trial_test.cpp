// The handling trial on the real vehicle build: each figure of a catalogue
// entry moves the measured figure it should, and the catalogue's vehicles
// drive apart from each other.

#include "bot/handling_trial.h"

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "support/source_assets.h"

namespace ts {
namespace {

using bot::HandlingFigures;
using bot::MeasureHandling;

// Measures how vehicles drive and compares the figures, mostly as ratios or differences, not as
// fixed values. One test changes a plain test car one way at a time and checks that the matching
// figure moves the right way by a clear margin. The other measures vehicles from the real
// catalogue against its first car.
VehicleTemplate Car() {
  VehicleTemplate v;
  v.name = "Test car";
  return v;
}

TEST(HandlingTrial, EachFigureOfTheEntryChangesHowItDrives) {
  const HandlingFigures base = MeasureHandling(Car());
  // The cases below compare against these base figures, so they must be sensible first: a negative
  // time means the speed was never reached and would make a ratio meaningless.
  ASSERT_GT(base.toTwentySeconds, 0);
  ASSERT_GT(base.toThirtySeconds, base.toTwentySeconds);
  EXPECT_NEAR(base.topSpeedKmh, 40, 1.5f);
  ASSERT_GT(base.stopMetres, 0.5f);
  ASSERT_GT(base.turningCircleMetres, 8);

  // The lambdas capture nothing, so they fit plain function pointers; a case works only on the
  // vehicle or figures passed to it.
  struct Case {
    const char* change;
    void (*apply)(VehicleTemplate&);
    bool (*holds)(const HandlingFigures& changed, const HandlingFigures& base);
  } cases[] = {
      {"more engine pulls away sooner", [](VehicleTemplate& v) { v.handling.enginePerKg *= 1.5f; },
       [](const HandlingFigures& c, const HandlingFigures& b) {
         // The gain must be more than 15 percent: from a base of 4 s, the changed car has to be
         // under 3.4 s.
         return c.toThirtySeconds < b.toThirtySeconds * 0.85f;
       }},
      {"weaker brakes stop further on",
       [](VehicleTemplate& v) { v.handling.handBrakePerKg = 0.03f; },
       [](const HandlingFigures& c, const HandlingFigures& b) {
         return c.stopMetres > b.stopMetres * 1.5f;
       }},
      {"more lock turns tighter", [](VehicleTemplate& v) { v.handling.steerDegrees = 45; },
       [](const HandlingFigures& c, const HandlingFigures& b) {
         return c.turningCircleMetres < b.turningCircleMetres - 1;
       }},
      {"a longer wheelbase turns wider",
       [](VehicleTemplate& v) {
         // The body is lengthened along with the wheelbase, so the 4 m between the axles fits
         // within its 6 m.
         v.length = 6;
         v.wheelBase = 4;
       },
       [](const HandlingFigures& c, const HandlingFigures& b) {
         return c.turningCircleMetres > b.turningCircleMetres + 3;
       }},
      {"a lower top speed never reaches 30 km/h", [](VehicleTemplate& v) { v.topSpeedKmh = 25; },
       [](const HandlingFigures& c, const HandlingFigures&) {
         // With a top speed of 25 the car cannot get to 30, which the trial reports as a negative
         // time.
         return c.toThirtySeconds < 0 && c.topSpeedKmh < 26;
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a new car, so changes do not add up.
    VehicleTemplate v = Car();
    c.apply(v);
    const HandlingFigures changed = MeasureHandling(v);
    EXPECT_TRUE(c.holds(changed, base))
        << c.change << ": 0-30 " << changed.toThirtySeconds << " s (was " << base.toThirtySeconds
        << "), stop " << changed.stopMetres << " m (was " << base.stopMetres << "), circle "
        << changed.turningCircleMetres << " m (was " << base.turningCircleMetres << ")";
  }
}

// Heavier, taller and softer than the cars: every jeep pulls away slower and
// stops further on than the first car, and the bus needs twice its circle.
TEST(HandlingTrial, TheCatalogueVehiclesDriveApart) {
  GameContent content = GameContent::Load(SourceAssetsDir());
  ASSERT_TRUE(content.Ok());
  const Catalogue& c = content.Catalog();
  // at() throws on an empty list, where an index would be undefined.
  const HandlingFigures car = MeasureHandling(c.car.vehicles.at(0));
  for (size_t i = 0; i < c.jeep.vehicles.size(); ++i) {
    SCOPED_TRACE(c.jeep.vehicles[i].name);
    // The second argument says what the vehicle is built as: a jeep goes in as a Car type with its
    // own index and the JeepSix markers.
    const HandlingFigures jeep = MeasureHandling(
        c.jeep.vehicles[i], {VehicleType::Car, static_cast<int>(i), VehicleMarkers::JeepSix});
    EXPECT_GT(jeep.toTwentySeconds, car.toTwentySeconds);
    EXPECT_GT(jeep.stopMetres, car.stopMetres * 1.5f);
  }
  const HandlingFigures bus = MeasureHandling(c.bus.vehicles.at(0), {VehicleType::Bus});
  // Twice the car's circle is the least allowed: if the car needs 10 m, the bus must need more
  // than 20 m.
  EXPECT_GT(bus.turningCircleMetres, car.turningCircleMetres * 2);
  EXPECT_GT(bus.toTwentySeconds, car.toTwentySeconds * 1.5f);
}

}  // namespace
}  // namespace ts
