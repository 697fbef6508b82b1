// Key names: words and decimal numbers joined without separators.

#include "state/pref_keys.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

// The arguments appear in the key in the order they are given, so a number may come first, as in
// 2Ring1, or sit between two words, as in vehicle3lock.
TEST(PrefKeys, WordsAndNumbersJoinWithoutSeparatorOrLeadingZeros) {
  EXPECT_EQ(Key("CarSeconds", 12), "CarSeconds12");
  EXPECT_EQ(Key("CarSeconds", 2), "CarSeconds2");
  EXPECT_EQ(Key(2, "Ring", 1), "2Ring1");
  EXPECT_EQ(Key("vehicle", 3, "lock"), "vehicle3lock");
  EXPECT_EQ(Key(5, "RingID"), "5RingID");
  // Zero is written as a digit and not dropped, and the text part may itself start with one.
  EXPECT_EQ(Key("2L", 0), "2L0");
}

TEST(PrefKeys, FamilyKeys) {
  struct Case {
    VehicleType type;
    const char *levelId, *levelNum, *minutes, *seconds, *chosen;
  } cases[] = {
      {VehicleType::Car, "CarLevelID", "CarLevelNum", "CarMinutes12", "CarSeconds12", "CarID"},
      {VehicleType::Bus, "BusLevelID", "BusLevelNum", "BusMinutes12", "BusSeconds12", "BusID"},
      {VehicleType::Truck, "TruckLevelID", "TruckLevelNum", "TruckMinutes12", "TruckSeconds12",
       "TruckID"},
  };
  // Level 12 goes only into the minutes and seconds keys; the other three depend on the family
  // alone.
  for (const Case& c : cases) {
    EXPECT_EQ(LevelIdKey(c.type), c.levelId);
    EXPECT_EQ(LevelNumKey(c.type), c.levelNum);
    EXPECT_EQ(BestMinutesKey(c.type, 12), c.minutes);
    EXPECT_EQ(BestSecondsKey(c.type, 12), c.seconds);
    EXPECT_EQ(ChosenVehicleKey(c.type), c.chosen);
  }
  EXPECT_EQ(LevelIdKey(static_cast<VehicleType>(7)), "");
}

}  // namespace
}  // namespace ts
