// A vehicle that appears wears the rims and the paint the player saved for it.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehicle/paint_loader.h"
#include "platform/vehicle/rim_set.h"

namespace ts {
namespace {

// Checks that a vehicle takes on the rims and paint stored for it. Preferences are written before
// the load, since RimSet acts while the scene loads and PaintLoader in the first frame. The rim
// scenes start with set 1 showing, and the paint starts in a colour outside the palette, so a
// refused choice can be told from an applied one. The fixture's pointer to the rims leads into an
// engine owned by the test, so it must not be used once that engine is gone.
constexpr int kWheels = 4;

class CustomisationTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }

  // A car whose wheels each carry one rim of every set; the scene shows set 1
  // so an unchanged car is told apart from one that put on set 0.
  void OpenCar(Engine& engine) {
    engine.Scenes().Add("Showroom", [this](Scene& s) {
      SceneObject& car = s.CreateObject("Car");
      car.SetTag("Player");
      rims = &car.AddComponent<RimSet>();
      for (int set = 0; set < RimSet::kSets; ++set)
        for (int wheel = 0; wheel < kWheels; ++wheel) {
          SceneObject& rim =
              car.AddChild("Rim" + std::to_string(set) + "_" + std::to_string(wheel));
          rim.SetActive(set == 1);
          rims->rimSets[set].push_back(rim);
        }
    });
    ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
    engine.Frame();
  }

  // The set each wheel shows, or -1 when it shows none or several.
  std::array<int, kWheels> Worn() const {
    std::array<int, kWheels> worn{};
    for (int wheel = 0; wheel < kWheels; ++wheel) {
      // shown alone would keep just the last active set; the count makes a wheel that shows sets 1
      // and 3 give -1 and not 3.
      int shown = -1, count = 0;
      for (int set = 0; set < RimSet::kSets; ++set)
        if (rims->rimSets[set][wheel]->ActiveSelf()) shown = set, ++count;
      worn[wheel] = count == 1 ? shown : -1;
    }
    return worn;
  }

  RimSet* rims = nullptr;
};

TEST_F(CustomisationTest, RimSetPutsOnTheSavedSetOfTheChosenCar) {
  struct Case {
    const char* name;
    std::optional<int> chosen;  // under 2RingID
    int worn;
  };
  // A missing choice puts on set 0, while 4 and -1 are refused and leave set 1, the one the scene
  // shows.
  const Case cases[] = {
      {"saved set 3", 3, 3},  {"saved set 0", 0, 0}, {"no choice yet", std::nullopt, 0},
      {"out of range", 4, 1}, {"negative", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.Prefs().SetInt("CarID", 2);
    if (c.chosen) engine.Prefs().SetInt("2RingID", *c.chosen);
    // Another car's choice never leaks in.
    engine.Prefs().SetInt("1RingID", 2);
    OpenCar(engine);
    EXPECT_EQ(Worn(), (std::array<int, kWheels>{c.worn, c.worn, c.worn, c.worn}));
  }
}

TEST_F(CustomisationTest, ShowLeavesWheelsAShorterSetLacksAlone) {
  Engine engine;
  // No CarID is stored, so the car counts as number 0 and its choice is looked up under 0RingID.
  engine.Prefs().SetInt("0RingID", 7);  // keeps the scene's set 1
  OpenCar(engine);
  rims->rimSets[2].pop_back();
  rims->Show(2);
  EXPECT_EQ(Worn(), (std::array<int, kWheels>{2, 2, 2, 1}));
}

TEST_F(CustomisationTest, RimsGoOnAsTheCarWakesAndPaintAsItStarts) {
  Engine engine;
  engine.Prefs().SetInt("CarID", 0);
  engine.Prefs().SetInt("0RingID", 3);
  engine.Prefs().SetInt("CarColor0", 1);
  MaterialRef paint = MakeMaterial("body", Color{0.1f, 0.2f, 0.3f, 1});
  const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  engine.Scenes().Add("Level", [&](Scene& s) {
    SceneObject& car = s.CreateObject("Car");
    rims = &car.AddComponent<RimSet>();
    for (int set = 0; set < RimSet::kSets; ++set)
      for (int wheel = 0; wheel < kWheels; ++wheel) {
        SceneObject& rim = car.AddChild("Rim" + std::to_string(set) + "_" + std::to_string(wheel));
        rim.SetActive(set == 1);
        rims->rimSets[set].push_back(rim);
      }
    PaintLoader& loader = car.AddComponent<PaintLoader>();
    loader.paintMaterial = paint;
    loader.palette = palette;
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  // Checked before any frame runs: the rims change during the load, the paint only in the frame
  // that follows.
  EXPECT_EQ(Worn(), (std::array<int, kWheels>{3, 3, 3, 3}));
  EXPECT_EQ(paint->color, (Color{0.1f, 0.2f, 0.3f, 1}));
  engine.Frame();
  EXPECT_EQ(paint->color, palette[1]);
}

struct PaintCase {
  const char* name;
  VehicleType family;
  const char* key;
  std::optional<int> saved;
  int paletteSize;
  std::optional<int> painted;  // palette entry, or unchanged
};

class PaintLoaderTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintLoaderTest, PaintsTheSavedPaletteEntry) {
  const PaintCase& c = GetParam();
  Log::SetEcho(false);
  Engine engine;
  if (c.saved) engine.Prefs().SetInt(c.key, *c.saved);
  MaterialRef paint = MakeMaterial("body", Color{0.1f, 0.2f, 0.3f, 1});
  std::vector<Color> palette;
  // Entry 5 is (0.5, 0.5, 0.5). No two entries are alike, and their blue is 0.5 against the body's
  // 0.3, so a wrong entry and an untouched material both show up.
  for (int i = 0; i < c.paletteSize; ++i) palette.push_back({i / 10.0f, 1 - i / 10.0f, 0.5f, 1});
  engine.Scenes().Add("Level", [&](Scene& s) {
    SceneObject& bus = s.CreateObject("Vehicle");
    auto& loader = bus.AddChild("Body").AddComponent<PaintLoader>();
    loader.paintMaterial = paint;
    loader.palette = palette;
    loader.family = c.family;
    // The number ends the key and the family begins it: Bus and "3" give BusColor3.
    loader.vehicleNumber = "3";
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  engine.Frame();
  Color want = c.painted ? palette[*c.painted] : Color{0.1f, 0.2f, 0.3f, 1};
  EXPECT_EQ(paint->color, want);
}

// A missing key, or one saved only for another family, paints entry 0. A saved 8 is refused even
// with ten colours, so there is a limit of eight besides the palette's size, and 5 is refused when
// there are only three. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, PaintLoaderTest,
    ::testing::Values(PaintCase{"Bus", VehicleType::Bus, "BusColor3", 5, 8, 5},
                      PaintCase{"Truck", VehicleType::Truck, "TruckColor3", 7, 8, 7},
                      PaintCase{"Car", VehicleType::Car, "CarColor3", 2, 8, 2},
                      PaintCase{"Missing", VehicleType::Car, "CarColor3", std::nullopt, 8, 0},
                      PaintCase{"OtherFamilysKey", VehicleType::Bus, "CarColor3", 4, 8, 0},
                      PaintCase{"BeyondEight", VehicleType::Bus, "BusColor3", 8, 10, std::nullopt},
                      PaintCase{"Negative", VehicleType::Bus, "BusColor3", -1, 8, std::nullopt},
                      PaintCase{"ShortPalette", VehicleType::Bus, "BusColor3", 5, 3, std::nullopt}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ts
