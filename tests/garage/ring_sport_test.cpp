// The rim chooser of the car showroom: the locks per car, buying with coins,
// choosing, and what a saved choice shows.

#include "garage/ring_sport.h"

#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"
#include "support/test_showroom.h"

namespace ts {
namespace {

// Drives the rim chooser inside the car showroom and compares three things that can differ: the
// stored keys, the lock badges and the rims the car wears. Open writes the chosen car before
// loading and then runs two frames; Worn and Locks turn the scene into plain vectors that a test
// can compare whole. The engine lives for one test, so reopening within a test keeps what earlier
// passes stored.
class RingSportTest : public ::testing::Test {
 protected:
  void Open(int car) {
    engine.Prefs().SetInt("CarID", car);
    test::RegisterShowroom(engine, room, VehicleType::Car);
    ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
    engine.RunFrames(2);
  }
  // Which rim set each wheel of the car on show wears; -1 for none or several.
  std::vector<int> Worn() {
    std::vector<int> worn;
    RimSet* rims = room.rims->carRings.Get();
    // Without a rim set the result is empty, which never equals the four-wheel vectors the tests
    // expect, so a missing hand-over fails as a mismatch.
    if (!rims) return worn;
    // Set 0 gives the number of wheels, so the other sets need at least as many entries.
    for (size_t wheel = 0; wheel < rims->rimSets[0].size(); ++wheel) {
      int on = -1, count = 0;
      for (int set = 0; set < RimSet::kSets; ++set)
        if (rims->rimSets[set][wheel]->ActiveSelf()) {
          on = set;
          ++count;
        }
      // `on` holds the last active set, so it counts only when it is the sole one: sets 0 and 2
      // both active on a wheel give -1.
      worn.push_back(count == 1 ? on : -1);
    }
    return worn;
  }
  std::vector<bool> Locks() {
    std::vector<bool> shown;
    for (auto& badge : room.rimLocks) shown.push_back(badge->ActiveSelf());
    return shown;
  }
  PrefStore& P() { return engine.Prefs(); }

  Engine engine;
  test::Showroom room;
};

// Wearing and owning are separate: car 2 wears set 0 while all four of its badges, set 0 included,
// are locked.
TEST_F(RingSportTest, AFreshInstallOwnsRimSetZeroOfTheFirstTwoCarsOnly) {
  struct Case {
    int car;
    std::vector<bool> locks;
  } cases[] = {{0, {false, true, true, true}},
               {1, {false, true, true, true}},
               {2, {true, true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    Open(c.car);
    EXPECT_EQ(room.rims->carID, c.car);
    EXPECT_EQ(Locks(), c.locks);
    EXPECT_EQ(Worn(), std::vector<int>(4, 0));  // a car without a choice wears set 0
    // Both keys are expected whichever car is on show.
    EXPECT_EQ(P().GetInt("0Ring0"), 3);
    EXPECT_EQ(P().GetInt("1Ring0"), 3);
  }
}

TEST_F(RingSportTest, BuyingWithExactlyThePriceOwnsChoosesAndShowsTheSet) {
  P().SetInt("Cash", test::kRimPrices[2]);
  Open(1);
  room.rims->SelectRing(2);
  EXPECT_EQ(P().GetInt("Cash"), 0);
  EXPECT_EQ(P().GetInt("1Ring2"), 3);
  EXPECT_EQ(P().GetInt("1RingID"), 2);
  EXPECT_EQ(room.rimScore->text, "0");
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Worn(), std::vector<int>(4, 2));
  EXPECT_FALSE(room.messagePanel->ActiveSelf());

  // Owned sets cost nothing to choose again, and the car keeps its choice.
  P().SetInt("Cash", 50);
  // Going to set 0 first makes the return to set 2 a real change. With only 50 coins left, a
  // second charge would show in the balance.
  room.rims->SelectRing(0);
  room.rims->SelectRing(2);
  EXPECT_EQ(P().GetInt("Cash"), 50);
  EXPECT_EQ(Worn(), std::vector<int>(4, 2));
  // Loading the scene again proves that the choice comes from the stored key and not from the old
  // objects.
  Open(1);
  EXPECT_EQ(Worn(), std::vector<int>(4, 2));
}

TEST_F(RingSportTest, TooFewCoinsChangeNothingAndSaySo) {
  struct Case {
    int cash, rim;
  } cases[] = {{test::kRimPrices[3] - 1, 3}, {0, 1}, {-100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    P().SetInt("Cash", c.cash);
    Open(0);
    room.rims->SelectRing(c.rim);
    EXPECT_EQ(P().GetInt("Cash"), c.cash);
    // HasKey is stricter than reading 0: a refused purchase may not even write the key. The passes
    // share one store, so a stray write would also show up later.
    EXPECT_FALSE(P().HasKey(RimOwnedKey(0, c.rim)));
    EXPECT_FALSE(P().HasKey(RimChoiceKey(0)));
    EXPECT_EQ(Worn(), std::vector<int>(4, 0));  // not even shown
    EXPECT_TRUE(room.messagePanel->ActiveSelf());
  }
}

TEST_F(RingSportTest, ASavedChoiceOutsideTheSetsLeavesTheRimsAsTheyAre) {
  // 4 is the nearest bad value above, as the sets run from 0 to 3, and -1 is the nearest below.
  for (int stored : {9, -1, 4}) {
    SCOPED_TRACE(stored);
    P().SetInt(RimChoiceKey(0), stored);
    Open(0);
    EXPECT_EQ(Worn(), std::vector<int>(4, 0));
    // Calling it once more by hand covers the same bad value outside the scene's start.
    room.rims->LoadRings();
    EXPECT_EQ(Worn(), std::vector<int>(4, 0));
  }
  // A rim button outside the four sets does nothing either.
  P().SetInt("Cash", 5000);
  room.rims->SelectRing(7);
  room.rims->SelectRing(-2);
  EXPECT_EQ(P().GetInt("Cash"), 5000);
}

TEST_F(RingSportTest, TheBalanceLineIsFilledWhenTheChooserIsEnabled) {
  P().SetInt("Cash", 320);
  Open(0);
  EXPECT_EQ(room.rimScore->text, "320");
  P().SetInt("Cash", 90);
  // The label is filled on enabling, so the chooser is switched off and on to pick up the new 90.
  room.rims->Object().SetActive(false);
  room.rims->Object().SetActive(true);
  EXPECT_EQ(room.rimScore->text, "90");
}

}  // namespace
}  // namespace ts
