// The showroom of a vehicle family: first run, the vehicle on show, stepping
// with wrap-around, buying with coins, selecting, and the rim hand-over.

#include "garage/car_select.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehicle/rim_set.h"
#include "state/pref_keys.h"
#include "support/test_showroom.h"

namespace ts {
namespace {

// Runs the showroom scene in a headless-style loop of engine calls and checks it through stored
// preferences and scene objects. Open registers the scene, loads it and runs one frame, so a
// preference meant to steer the start has to be written before it. The tests then call the
// chooser's methods directly and read the outcome from `room`, which holds the scene's parts, and
// from the objects tagged "Player". Tests that loop over vehicle families build a fresh Engine and
// Showroom for each pass, so that stored values don't carry over.
class CarSelectTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  // The ASSERT leaves only this helper when the load fails; the calling test still runs on, so its
  // later lines can fail as a consequence.
  void Open(VehicleType family, bool withRims = true) {
    test::RegisterShowroom(engine, room, family, withRims);
    ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
    engine.Frame();
  }
  PrefStore& P() { return engine.Prefs(); }
  std::vector<SceneObject*> Shown() { return engine.ActiveScene().FindAllWithTag("Player"); }
  // Gives a name only when exactly one vehicle is tagged. With two it returns "(2 shown)", so a
  // leftover copy appears in the failure text instead of being hidden by the first match.
  std::string ShownName() {
    auto shown = Shown();
    return shown.size() == 1 ? shown[0]->Name() : "(" + std::to_string(shown.size()) + " shown)";
  }

  Engine engine;
  test::Showroom room;
};

TEST_F(CarSelectTest, FirstRunOwnsTheFirstVehicleOfEveryFamilyOnce) {
  Open(VehicleType::Bus);
  // A bus showroom is open, yet the first car and truck are granted too. The value 3 is the mark
  // for owned, and "FirstRun" carries the same 3 once the set-up is done.
  for (const char* key : {"Car0", "Bus0", "Truck0", "FirstRun"}) EXPECT_EQ(P().GetInt(key), 3);
  EXPECT_FALSE(room.lock->ActiveSelf());
  EXPECT_FALSE(room.buy->ActiveSelf());

  // A later start writes nothing, even where a first run would.
  P().SetInt("Bus0", 0);
  // "FirstRun" is still 3 here, so the start must leave the 0 in "Bus0" alone, and the lock then
  // follows that 0.
  ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
  engine.Frame();
  EXPECT_EQ(P().GetInt("Bus0"), 0);
  EXPECT_TRUE(room.lock->ActiveSelf());
}

TEST_F(CarSelectTest, StartShowsTheRecordedVehicleAtTheDisplaySpotWithItsPriceAndLock) {
  // Marking the first run as done keeps the set-up out of this test. "Car2" is never written, so
  // the recorded car 2 has to come up locked.
  P().SetInt("FirstRun", 3);
  P().SetInt("Car0", 3);
  P().SetInt("CarID", 2);
  P().SetInt("Cash", 750);
  Open(VehicleType::Car);
  EXPECT_EQ(ShownName(), "Coupe");
  EXPECT_EQ(room.select->Shown(), 2);
  SceneObject* car = Shown()[0];
  // The position is compared within 0.3 units, not for equality.
  EXPECT_LT(Distance(car->WorldPosition(), room.point->WorldPosition()), 0.3f);
  EXPECT_EQ(room.totalScore->text, "750");
  EXPECT_EQ(room.carValue->text, "1000");
  EXPECT_TRUE(room.lock->ActiveSelf());
  EXPECT_TRUE(room.buy->ActiveSelf());
  // The same balance of 750 is shown twice: as a bare number in one label and behind a prefix in
  // the other.
  EXPECT_EQ(room.cashText->text, "Total Scores : 750");
}

// Another menu shares "CarID", and stored values can be anything: the
// showroom shows its first vehicle and records it, so the rims, the paint and
// the level all work on the vehicle the player sees.
TEST_F(CarSelectTest, AStoredChoiceOutsideTheListShowsAndRecordsTheFirstVehicle) {
  for (int stored : {5, 99, -1}) {
    SCOPED_TRACE(stored);
    P().SetInt("CarID", stored);
    Open(VehicleType::Car);
    engine.Frame();
    EXPECT_EQ(ShownName(), "Hatch");
    EXPECT_EQ(P().GetInt("CarID"), 0);
    EXPECT_EQ(room.rims->carID, 0);
    // Stepping counts from the vehicle on show, not from the bad stored number: after 99 the
    // showroom stands at 0, so one step gives 1, the "Saloon".
    room.select->NextCar();
    engine.Frame();
    EXPECT_EQ(ShownName(), "Saloon");
  }
}

TEST_F(CarSelectTest, SteppingWrapsAroundAndRecordsEveryVehicleShown) {
  Open(VehicleType::Truck);
  const int last = static_cast<int>(room.select->cars.size()) - 1;
  // The count is taken after Open and compared as a difference, so clicks played before the first
  // step don't matter.
  const int clicks = test::Clicks(engine);
  // Stepping back from vehicle 0 has to land on the last index, size - 1, and not on -1.
  room.select->PrevCar();
  engine.Frame();
  EXPECT_EQ(room.select->Shown(), last);
  EXPECT_EQ(P().GetInt("TruckID"), last);  // recorded although it is locked
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(room.lock->ActiveSelf());
  EXPECT_TRUE(room.buy->ActiveSelf());
  EXPECT_EQ(room.carValue->text, std::to_string(room.prices[last]));
  room.select->NextCar();
  engine.Frame();
  EXPECT_EQ(room.select->Shown(), 0);
  EXPECT_EQ(ShownName(), "Box truck");
  EXPECT_FALSE(room.lock->ActiveSelf());
  room.select->NextCar();
  engine.Frame();
  EXPECT_EQ(room.select->Shown(), 1);
  // One click for each of the three steps: back, forward, forward.
  EXPECT_EQ(test::Clicks(engine), clicks + 3);

  // A locked vehicle cannot be taken into the game.
  room.select->SelectCar();
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Showroom");
  EXPECT_FALSE(room.loading->ActiveSelf());
}

TEST_F(CarSelectTest, BuyingPaysThePriceOnceAndOnlyWhenTheCoinsCoverIt) {
  struct Case {
    VehicleType family;
    int vehicle, cash;
    bool bought;
    const char* owned;
    bool dialog;
  } cases[] = {
      {VehicleType::Car, 1, 500, true, "Car1", true},        // exactly the price
      {VehicleType::Car, 2, 999, false, "Car2", false},      // one coin short
      {VehicleType::Bus, 3, 4000, true, "Bus3", false},      // buses show no dialog
      {VehicleType::Truck, 2, -50, false, "Truck2", false},  // a negative balance buys nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    Engine e;
    test::Showroom r;
    test::RegisterShowroom(e, r, c.family);
    // The choice and the balance go in before the load, because the start reads them to pick the
    // vehicle and fill the labels.
    e.Prefs().SetInt(ChosenVehicleKey(c.family), c.vehicle);
    e.Prefs().SetInt("Cash", c.cash);
    ASSERT_TRUE(e.LoadSceneNow("Showroom"));
    e.Frame();
    const int price = r.prices[c.vehicle];
    r.select->BuyCar();
    // With 500 coins and a price of 500 the balance ends at 0; with 999 against 1000 it stays 999.
    EXPECT_EQ(e.Prefs().GetInt("Cash"), c.bought ? c.cash - price : c.cash);
    // A key that was never written reads as 0, so 0 here means not owned.
    EXPECT_EQ(e.Prefs().GetInt(c.owned), c.bought ? 3 : 0);
    EXPECT_EQ(r.lock->ActiveSelf(), !c.bought);
    EXPECT_EQ(r.buy->ActiveSelf(), !c.bought);
    EXPECT_EQ(r.congrats->ActiveSelf(), c.dialog);
    EXPECT_EQ(r.messagePanel->ActiveSelf(), !c.bought);
    if (c.bought) {
      EXPECT_EQ(r.totalScore->text, std::to_string(c.cash - price));
    } else {
      EXPECT_EQ(r.totalScore->text, std::to_string(c.cash));
      EXPECT_NE(r.message->text->text.find("Not enough coins"), std::string::npos);
    }
    if (c.dialog) {
      EXPECT_EQ(r.congratsText->text, "You have Successfuly purchased this car!");
      EXPECT_EQ(r.totalCash->text, std::to_string(c.cash - price));
    }
    // The message goes away by itself.
    e.RunSeconds(2.5);
    EXPECT_FALSE(r.messagePanel->ActiveSelf());

    // A bought vehicle is selectable at once; pressing buy again costs nothing.
    const int cashNow = e.Prefs().GetInt("Cash");
    // The repeated call has two reasons to cost nothing: a bought vehicle is already owned, and
    // for the others the coins are still short.
    r.select->BuyCar();
    EXPECT_EQ(e.Prefs().GetInt("Cash"), cashNow);
    r.select->SelectCar();
    // The loading panel is read before the frame runs, since after it the active scene may already
    // be "ModeScene".
    EXPECT_EQ(r.loading->ActiveSelf(), c.bought);
    e.Frame();
    EXPECT_EQ(e.ActiveScene().Name(), c.bought ? "ModeScene" : "Showroom");
  }
  // The log is shared by all the engines of the loop and cleared only in SetUp, so a line written
  // during the first case can still be found here.
  EXPECT_TRUE(Log::Contains("cash : 500"));
}

TEST_F(CarSelectTest, SelectingAnOwnedVehicleRecordsItAndLoadsTheModeScene) {
  Open(VehicleType::Car);
  room.select->NextCar();
  room.select->PrevCar();
  // The two steps brought car 0 back on show. Selecting must write that 0 over the foreign 4,
  // which shows that the vehicle on show decides and not the stored key.
  P().SetInt("CarID", 4);  // something else wrote the key meanwhile
  room.select->SelectCar();
  EXPECT_TRUE(room.loading->ActiveSelf());
  EXPECT_EQ(P().GetInt("CarID"), 0);
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "ModeScene");
}

TEST_F(CarSelectTest, EachNewCarGoesToTheRimChooserWithItsOwnSavedRims) {
  // Car 1 gets rim set 2 as its choice and as owned before the scene opens, while car 0 is the one
  // shown first.
  P().SetInt(RimChoiceKey(1), 2);
  P().SetInt(RimOwnedKey(1, 2), 3);
  Open(VehicleType::Car);
  engine.Frame();
  room.select->NextCar();
  engine.Frame();
  ASSERT_EQ(room.rims->carID, 1);
  RimSet* rims = room.rims->carRings.Get();
  ASSERT_NE(rims, nullptr);
  // The chooser must hold the rims of the vehicle now on show, not those of the one that was
  // replaced.
  EXPECT_EQ(&rims->Object(), Shown()[0]);
  for (int set = 0; set < RimSet::kSets; ++set)
    for (const auto& rim : rims->rimSets[set]) EXPECT_EQ(rim->ActiveSelf(), set == 2) << set;
  // Car 1 owns rim sets 0 and 2.
  const bool locked[] = {false, true, false, true};
  // The test stored ownership of set 2 only; set 0 of car 1 comes from the first-run defaults.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(room.rimLocks[i]->ActiveSelf(), locked[i]) << i;
}

TEST_F(CarSelectTest, BusAndTruckShowroomsNeverTouchTheRimChooser) {
  for (VehicleType family : {VehicleType::Bus, VehicleType::Truck}) {
    Engine e;
    test::Showroom r;
    test::RegisterShowroom(e, r, family, true);
    // The 3 is a marker. Both showrooms start at vehicle 0 and take two steps to 2, so a chooser
    // that was handed the shown index would no longer read 3.
    e.Prefs().SetInt("CarID", 3);
    ASSERT_TRUE(e.LoadSceneNow("Showroom"));
    e.RunFrames(2);
    r.select->NextCar();
    r.select->NextCar();
    e.Frame();
    EXPECT_EQ(r.rims->carID, 3);
    EXPECT_NE(r.rims->carRings.Get(),
              e.ActiveScene().FindWithTag("Player")->GetComponent<RimSet>());
  }
}

TEST_F(CarSelectTest, FreeCoinsOnlyRefreshTheBalance) {
  Open(VehicleType::Car);
  // The balance changes behind the label's back, so 1234 can appear only if the call reads it
  // again. The second check shows that the call itself pays nothing.
  P().SetInt("Cash", 1234);
  room.select->FreeCoinRewardedVideo();
  EXPECT_EQ(room.totalScore->text, "1234");
  EXPECT_EQ(P().GetInt("Cash"), 1234);
}

}  // namespace
}  // namespace ts
