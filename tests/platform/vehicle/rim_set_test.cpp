// A car wears one rim set at a time, the one its builder chose, wheel by wheel.

#include "platform/vehicle/rim_set.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

constexpr int kWheels = 4;

class RimSetTest : public ::testing::Test {
 protected:
  // A car whose wheels each carry one rim of every set; the scene shows set 1
  // so an unchanged car is told apart from one that put on set 0.
  void OpenCar(int chosenSet) {
    engine.Scenes().Add("Showroom", [this, chosenSet](Scene& s) {
      SceneObject& car = s.CreateObject("Car");
      rims = &car.AddComponent<RimSet>();
      rims->chosenSet = chosenSet;
      for (int set = 0; set < RimSet::kSets; ++set)
        for (int wheel = 0; wheel < kWheels; ++wheel) {
          SceneObject& rim =
              car.AddChild("Rim" + std::to_string(set) + "_" + std::to_string(wheel));
          rim.SetActive(set == 1);
          rims->rimSets[set].push_back(rim);
        }
    });
    ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
  }

  // The set each wheel shows, or -1 when it shows none or several.
  std::array<int, kWheels> Worn() const {
    std::array<int, kWheels> worn{};
    for (int wheel = 0; wheel < kWheels; ++wheel) {
      int shown = -1, count = 0;
      for (int set = 0; set < RimSet::kSets; ++set)
        if (rims->rimSets[set][wheel]->ActiveSelf()) shown = set, ++count;
      worn[wheel] = count == 1 ? shown : -1;
    }
    return worn;
  }

  Engine engine;
  RimSet* rims = nullptr;
};

TEST_F(RimSetTest, PutsOnTheChosenSetAsTheCarWakes) {
  struct Case {
    int chosen;
    int worn;
  };
  const Case cases[] = {{3, 3}, {0, 0}, {4, 1}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    OpenCar(c.chosen);
    EXPECT_EQ(Worn(), (std::array<int, kWheels>{c.worn, c.worn, c.worn, c.worn}));
  }
}

TEST_F(RimSetTest, ShowLeavesWheelsAShorterSetLacksAlone) {
  OpenCar(7);  // keeps the scene's set 1
  rims->rimSets[2].pop_back();
  rims->Show(2);
  EXPECT_EQ(Worn(), (std::array<int, kWheels>{2, 2, 2, 1}));
}

}  // namespace
}  // namespace ts
