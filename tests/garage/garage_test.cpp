// The garage carousel: first run, the car on show with its price and lock,
// stepping with wrap-around, a stored "CarID" the garage lacks, buying with
// coins and the owned markers, selecting, and the bus garage that only
// browses. Most cases run on the real "Garage" and "Garage Bus" scenes; a
// small scene of plain templates covers one vehicle and more than five.

#include "garage/garage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "support/sound_support.h"
#include "support/source_assets.h"

namespace ts {
namespace {

class GarageTest : public test::GameSceneTest {
 protected:
  void Open(std::string_view scene = scene_names::kGarage) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.Frame();
    garage = S().FindComponent<Garage>();
    ASSERT_NE(garage, nullptr);
  }
  std::vector<SceneObject*> OnShow() { return S().FindAllWithTag("Player"); }
  std::string ShownName() {
    auto shown = OnShow();
    return shown.size() == 1 ? shown[0]->Name() : "(" + std::to_string(shown.size()) + " shown)";
  }
  bool Locked() {
    const bool lock = Shown("/Canvas/Lock");
    EXPECT_EQ(Shown("/Canvas/Buy"), lock);
    EXPECT_EQ(Shown("/Canvas/PriceContainer"), lock);
    return lock;
  }
  int Clicks() { return test::Played(engine.Audio(), "click"); }
  const Catalogue& Content() { return content.Catalog(); }

  Garage* garage = nullptr;
  GameContent content = GameContent::Load(SourceAssetsDir());
};

TEST_F(GarageTest, AFreshInstallOwnsTheFirstCarAndWritesNothingElse) {
  Open();
  EXPECT_EQ(P().GetInt("Car0"), 3);
  EXPECT_EQ(P().GetInt("FirstRun"), 3);
  // Only the garage's own set-up ran: the menu's defaults stay unwritten.
  for (const char* key : {"CarLevelNum", "Controll", "AmbientSound", "Bus0", "CarID"})
    EXPECT_FALSE(P().HasKey(key)) << key;
  EXPECT_EQ(ShownName(), "Hatch");
  EXPECT_FALSE(Locked());

  // A later start writes neither.
  P().SetInt("Car0", 0);
  Open();
  EXPECT_EQ(P().GetInt("Car0"), 0);
}

TEST_F(GarageTest, StartShowsTheRecordedCarWithItsPriceAndTheMarkersLock) {
  const std::vector<int>& prices = Content().garage.prices;
  const struct {
    int car;
    const char* markerKey;
    int marker;
    bool locked;
  } cases[] = {
      {2, nullptr, 0, true},      // not bought
      {2, "Jeep2", 2772, false},  // bought in an earlier run
      {3, "Jeep3", 1, true},      // only 2772 marks a car as owned
      {3, "Jeep2", 2772, true},   // another car's marker
      {0, nullptr, 0, false},     // free from the start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.car) + (c.markerKey ? c.markerKey : ""));
    Engine e;
    RegisterGameScenes(e.Scenes(), SourceContent());
    e.Prefs().SetInt("Cash", 640);
    e.Prefs().SetInt("CarID", c.car);
    if (c.markerKey) e.Prefs().SetInt(c.markerKey, c.marker);
    ASSERT_TRUE(e.LoadSceneNow(scene_names::kGarage));
    e.Frame();
    Scene& s = e.ActiveScene();
    EXPECT_EQ(s.FindComponent<Garage>()->Shown(), c.car);
    ASSERT_EQ(s.FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(s.FindWithTag("Player")->Name(), Content().car.vehicles[c.car].name);
    EXPECT_EQ(s.FindPath("/Canvas/Lock")->ActiveSelf(), c.locked);
    EXPECT_EQ(s.FindPath("/Canvas/Buy")->ActiveSelf(), c.locked);
    EXPECT_EQ(s.FindPath("/Canvas/PriceContainer")->ActiveSelf(), c.locked);
    // The label shows the price the garage asks, even for a car bought
    // before; one that costs nothing says it is owned.
    EXPECT_EQ(s.FindPath("/Canvas/PriceContainer/CarValue")->GetComponent<Label>()->text,
              prices[c.car] == 0 ? "Owned" : std::to_string(prices[c.car]));
    EXPECT_EQ(s.FindPath("/Canvas/Coins/Amount")->GetComponent<Label>()->text, "640");
  }
}

// The showroom and the truck menu write "CarID" too, with indices this
// garage may lack.
TEST_F(GarageTest, AStoredCarTheGarageLacksShowsTheFirstAndIsLeftUntilThePlayerSteps) {
  for (int stored : {5, 99, -1}) {
    SCOPED_TRACE(stored);
    Log::Clear();
    P().SetInt("CarID", stored);
    Open();
    EXPECT_EQ(ShownName(), "Hatch");
    EXPECT_EQ(garage->Shown(), 0);
    EXPECT_EQ(P().GetInt("CarID"), stored);
    EXPECT_TRUE(Log::Contains("garage: CarID " + std::to_string(stored) +
                              " is no vehicle here, showing vehicle 0"));
    EXPECT_FALSE(Locked());
  }
  ClickShown("/Canvas/Next");
  engine.Frame();
  EXPECT_EQ(P().GetInt("CarID"), 1);
  EXPECT_EQ(ShownName(), "Saloon");
}

TEST_F(GarageTest, SteppingWrapsBothWaysAndRecordsEveryCarShown) {
  Open();
  const int last = static_cast<int>(Content().garage.prices.size()) - 1;
  const int clicks = Clicks();
  ClickShown("/Canvas/Prev");
  engine.Frame();
  EXPECT_EQ(garage->Shown(), last);
  EXPECT_EQ(P().GetInt("CarID"), last);  // recorded although it is locked
  EXPECT_EQ(ShownName(), Content().car.vehicles[last].name);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Text("/Canvas/PriceContainer/CarValue"), std::to_string(Content().garage.prices[last]));
  ClickShown("/Canvas/Next");
  engine.Frame();
  EXPECT_EQ(garage->Shown(), 0);
  EXPECT_EQ(P().GetInt("CarID"), 0);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Text("/Canvas/PriceContainer/CarValue"), "Owned");
  ClickShown("/Canvas/Next");
  engine.Frame();
  EXPECT_EQ(ShownName(), "Saloon");
  EXPECT_EQ(Clicks(), clicks + 3);

  // Select on a locked car leaves "CarID" as the step wrote it.
  P().SetInt("CarID", 4);
  ClickShown("/Canvas/Select");
  EXPECT_EQ(P().GetInt("CarID"), 4);
  EXPECT_FALSE(Shown("/Canvas/Selected"));
}

TEST_F(GarageTest, BuyingPaysOnceWhenTheCoinsCoverThePriceAndTheCarStaysBought) {
  const std::vector<int>& prices = Content().garage.prices;
  const struct {
    int car, cash;
    bool bought;
  } cases[] = {
      {2, prices[2], true},  // exactly the price: nothing left
      {4, prices[4] + 7, true},
      {1, prices[1] - 1, false},  // one coin short
      {3, -50, false},            // a balance edited below zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    Engine e;
    RegisterGameScenes(e.Scenes(), SourceContent());
    e.Prefs().SetInt("CarID", c.car);
    e.Prefs().SetInt("Cash", c.cash);
    ASSERT_TRUE(e.LoadSceneNow(scene_names::kGarage));
    e.Frame();
    Scene& s = e.ActiveScene();
    auto shown = [&s](const char* path) { return s.FindPath(path)->ActiveSelf(); };
    auto text = [&s](const char* path) { return s.FindPath(path)->GetComponent<Label>()->text; };
    s.FindPath("/Canvas/Buy")->GetComponent<Button>()->Click();
    const std::string key = "Jeep" + std::to_string(c.car);
    EXPECT_EQ(e.Prefs().GetInt("Cash"), c.bought ? c.cash - prices[c.car] : c.cash);
    EXPECT_EQ(e.Prefs().GetInt(key), c.bought ? 2772 : 0);
    EXPECT_EQ(shown("/Canvas/CongratsDialoge"), c.bought);
    EXPECT_EQ(shown("/Canvas/NotEnoughMoney"), !c.bought);
    EXPECT_EQ(shown("/Canvas/Lock"), !c.bought);
    EXPECT_EQ(shown("/Canvas/Buy"), !c.bought);
    EXPECT_EQ(shown("/Canvas/PriceContainer"), !c.bought);
    e.Frame();
    EXPECT_EQ(text("/Canvas/Coins/Amount"), std::to_string(e.Prefs().GetInt("Cash")));
    // Each dialog closes with its button.
    s.FindPath(c.bought ? "/Canvas/CongratsDialoge/Panel/Button"
                        : "/Canvas/NotEnoughMoney/Panel/Button")
        ->GetComponent<Button>()
        ->Click();
    EXPECT_FALSE(shown("/Canvas/CongratsDialoge"));
    EXPECT_FALSE(shown("/Canvas/NotEnoughMoney"));

    // A bought car is selectable at once, and a second purchase costs nothing.
    const int cash = e.Prefs().GetInt("Cash");
    e.Prefs().SetInt("CarID", 0);
    s.FindComponent<Garage>()->BuyCar();
    EXPECT_EQ(e.Prefs().GetInt("Cash"), cash);
    s.FindPath("/Canvas/Select")->GetComponent<Button>()->Click();
    EXPECT_EQ(e.Prefs().GetInt("CarID"), c.bought ? c.car : 0);
    EXPECT_EQ(shown("/Canvas/Selected"), c.bought);

    // Reopened, a bought car shows no lock, no buy button and no price.
    ASSERT_TRUE(e.LoadSceneNow(scene_names::kGarage));
    e.Frame();
    Scene& again = e.ActiveScene();
    EXPECT_EQ(again.FindComponent<Garage>()->Shown(), c.bought ? c.car : 0);
    if (c.bought) {
      EXPECT_FALSE(again.FindPath("/Canvas/Lock")->ActiveSelf());
      EXPECT_FALSE(again.FindPath("/Canvas/Buy")->ActiveSelf());
      EXPECT_FALSE(again.FindPath("/Canvas/PriceContainer")->ActiveSelf());
    }
  }
}

TEST_F(GarageTest, TheCoinLineFollowsTheBalanceEveryFrame) {
  P().SetInt("Cash", 10);
  Open();
  EXPECT_EQ(Text("/Canvas/Coins/Amount"), "10");
  P().SetInt("Cash", 1300);  // a reward paid elsewhere
  engine.Frame();
  EXPECT_EQ(Text("/Canvas/Coins/Amount"), "1300");
}

TEST_F(GarageTest, TheBusGarageOnlyBrowsesAndRecordsTheBus) {
  P().SetInt("CarID", 3);
  P().SetInt("Cash", 100000);
  P().SetInt("BusID", 2);  // browsing starts from the first bus all the same
  Open(scene_names::kGarageBus);
  EXPECT_EQ(ShownName(), Content().bus.vehicles[0].name);
  const int clicks = Clicks();
  ClickShown("/Canvas/Prev");
  engine.Frame();
  const int last = static_cast<int>(Content().bus.vehicles.size()) - 1;
  EXPECT_EQ(P().GetInt("BusID"), last);
  EXPECT_EQ(ShownName(), Content().bus.vehicles[last].name);
  ClickShown("/Canvas/Next");
  EXPECT_EQ(P().GetInt("BusID"), 0);
  garage->SelectCar();
  garage->BuyCar();
  EXPECT_EQ(Clicks(), clicks + 4);
  EXPECT_EQ(P().GetInt("CarID"), 3);
  EXPECT_EQ(P().GetInt("Cash"), 100000);
  for (const char* path : {"/Canvas/Lock", "/Canvas/Buy", "/Canvas/PriceContainer"})
    EXPECT_EQ(At(path), nullptr) << path;
}

// A scene of plain templates: a lock, buy button and price panel the
// garage switches, and `n` vehicles named "V0", "V1"...
void BuildSmallGarage(Scene& scene, VehicleType family, int n) {
  test::AddClickPlayer(scene);
  auto& garage = scene.CreateObject("Garage").AddComponent<Garage>();
  garage.vType = family;
  garage.point = scene.CreateObject("Point");
  for (int i = 0; i < n; ++i) {
    garage.cars.emplace_back("V" + std::to_string(i),
                             [](SceneObject& root) { root.SetTag("Player"); });
    garage.Values.push_back(i == 0 ? 0 : 100 * i);
  }
  garage.Lock = scene.CreateObject("Lock");
  garage.Buy = scene.CreateObject("Buy");
  garage.PriceContainer = scene.CreateObject("PriceContainer");
  garage.CarValue = scene.CreateObject("CarValue").AddComponent<Label>();
}

TEST_F(GarageTest, OneVehicleStaysOnShowAndMoreThanFiveAreCutToFive) {
  const struct {
    VehicleType family;
    int vehicles, shownCount;
  } cases[] = {{VehicleType::Car, 1, 1},
               {VehicleType::Bus, 1, 1},
               {VehicleType::Car, 7, 5},
               {VehicleType::Bus, 6, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.vehicles) + " vehicles");
    Log::Clear();
    engine.Scenes().Add("Small", [c](Scene& s) { BuildSmallGarage(s, c.family, c.vehicles); });
    P().SetInt("CarID", c.shownCount - 1);
    ASSERT_TRUE(engine.LoadSceneNow("Small"));
    engine.Frame();
    Garage* g = S().FindComponent<Garage>();
    EXPECT_EQ(Log::Contains("garage: " + std::to_string(c.vehicles) +
                            " vehicles given, showing the first 5"),
              c.vehicles > 5);
    SceneObject* before = S().FindWithTag("Player");
    g->NextCar();
    engine.Frame();
    EXPECT_EQ(g->Shown(), c.family == VehicleType::Car ? 0 : 1 % c.shownCount);
    ASSERT_EQ(OnShow().size(), 1u);
    if (c.shownCount == 1) {
      EXPECT_NE(OnShow()[0], before);  // spawned again
      g->PrevCar();
      engine.Frame();
      EXPECT_EQ(g->Shown(), 0);
      EXPECT_EQ(OnShow().size(), 1u);
    }
    const std::string key = c.family == VehicleType::Car ? "CarID" : "BusID";
    g->PrevCar();
    EXPECT_EQ(P().GetInt(key), g->Shown());
    EXPECT_LT(g->Shown(), 5);
    // Only a car garage shows and hides the lock, buy button and price.
    if (c.family == VehicleType::Bus) {
      for (const char* name : {"Lock", "Buy", "PriceContainer"})
        EXPECT_TRUE(S().Find(name)->ActiveSelf()) << name;
    }
  }
}

}  // namespace
}  // namespace ts
