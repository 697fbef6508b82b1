// Key names: words and decimal numbers joined without separators.

#include "state/pref_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace ts {
namespace {

// Pins the exact text of the keys that the game's values are stored under, because a key spelled
// differently would no longer find what was saved before. PrefKey, which joins the pieces, comes
// first, then the helpers for each vehicle family and the remaining ones, all against literal
// strings. The last test checks a property instead of a spelling: game keys hold only letters and
// digits, while the key of a player's own level does not.
TEST(PrefKeys, WordsAndNumbersJoinWithoutSeparatorOrLeadingZeros) {
  EXPECT_EQ(PrefKey("CarSeconds", 12), "CarSeconds12");
  EXPECT_EQ(PrefKey("CarSeconds", 2), "CarSeconds2");
  EXPECT_EQ(PrefKey(2, "Ring", 1), "2Ring1");
  EXPECT_EQ(PrefKey("vehicle", 3, "lock"), "vehicle3lock");
  EXPECT_EQ(PrefKey(5, "RingID"), "5RingID");
  // A zero is still written out as a digit, so level 0 gets a key of its own.
  EXPECT_EQ(PrefKey("2L", 0), "2L0");
}

TEST(PrefKeys, FamilyKeys) {
  struct Case {
    VehicleType type;
    const char *levelId, *levelNum, *minutes, *seconds, *chosen, *owned, *paint;
  } cases[] = {
      {VehicleType::Car, "CarLevelID", "CarLevelNum", "CarMinutes12", "CarSeconds12", "CarID",
       "Car3", "CarColor3"},
      {VehicleType::Bus, "BusLevelID", "BusLevelNum", "BusMinutes12", "BusSeconds12", "BusID",
       "Bus3", "BusColor3"},
      {VehicleType::Truck, "TruckLevelID", "TruckLevelNum", "TruckMinutes12", "TruckSeconds12",
       "TruckID", "Truck3", "TruckColor3"},
  };
  // Level 12 and vehicle 3 are the numbers behind the expected strings, so a mixed-up argument
  // would show.
  for (const Case& c : cases) {
    EXPECT_EQ(LevelIdKey(c.type), c.levelId);
    EXPECT_EQ(LevelNumKey(c.type), c.levelNum);
    EXPECT_EQ(BestMinutesKey(c.type, 12), c.minutes);
    EXPECT_EQ(BestSecondsKey(c.type, 12), c.seconds);
    EXPECT_EQ(ChosenVehicleKey(c.type), c.chosen);
    EXPECT_EQ(OwnedVehicleKey(c.type, 3), c.owned);
    EXPECT_EQ(PaintKey(c.type, 3), c.paint);
  }
  // A type outside the enum gives an empty key, even where a number would follow: the result is
  // "", not "0".
  for (VehicleType outside : {static_cast<VehicleType>(7), static_cast<VehicleType>(-1)}) {
    EXPECT_EQ(LevelIdKey(outside), "");
    EXPECT_EQ(ChosenVehicleKey(outside), "");
    EXPECT_EQ(OwnedVehicleKey(outside, 0), "");
  }
}

TEST(PrefKeys, TheOtherBuiltKeys) {
  EXPECT_EQ(OwnedJeepKey(4), "Jeep4");
  // This differs from OwnedVehicleKey, which puts the number last, as in "Truck3".
  EXPECT_EQ(OwnedTruckKey(0), "vehicle0lock");
  EXPECT_EQ(RimOwnedKey(5, 2), "5Ring2");
  EXPECT_EQ(RimChoiceKey(5), "5RingID");
  EXPECT_EQ(StarsKey(1, 14), "1L14");
  EXPECT_EQ(StarsKey(2, 0), "2L0");
}

// A player's own level keeps its best time apart from every key of the
// game's own progress, which are letters and digits only, whatever the level.
TEST(PrefKeys, APlayersLevelKeepsItsBestUnderAKeyNoGameKeyCanBe) {
  // The colons are what keep this key out of the letters-and-digits set that the loops below
  // check.
  const std::string mine = MyLevelBestKey("00ff00ff00ff00ff");
  EXPECT_EQ(mine, "mylevel:00ff00ff00ff00ff:best");
  auto plain = [](const std::string& k) {
    return std::all_of(k.begin(), k.end(), [](char c) { return std::isalnum(c) != 0; });
  };
  EXPECT_FALSE(plain(mine));
  for (VehicleType f : {VehicleType::Car, VehicleType::Bus, VehicleType::Truck})
    for (int level : {0, 12, 54})
      for (const std::string& k :
           {LevelIdKey(f), LevelNumKey(f), BestMinutesKey(f, level), BestSecondsKey(f, level),
            ChosenVehicleKey(f), OwnedVehicleKey(f, level), PaintKey(f, level),
            RimOwnedKey(level, 2), RimChoiceKey(level), OwnedJeepKey(level), OwnedTruckKey(level),
            StarsKey(1, level)})
        EXPECT_TRUE(plain(k)) << k;
  // These constants are string views, which do not convert to std::string implicitly, hence the
  // explicit copy.
  for (std::string_view k : {pref_keys::kCash, pref_keys::kFirstRun, pref_keys::kDrivingScheme,
                             pref_keys::kPack2Pointer, pref_keys::kRateUs})
    EXPECT_TRUE(plain(std::string(k))) << k;
}

}  // namespace
}  // namespace ts
