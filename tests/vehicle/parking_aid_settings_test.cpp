// The player's choice for each parking aid, as stored and as it applies.

#include "vehicle/parking_aid_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/memory_prefs_backend.h"

namespace ts {
namespace {

// Checks how a stored number becomes a mode for each parking aid, and whether the aid is then on
// in the first levels and later. Stored 1, 3 and 0 mean first levels, always and off; a missing
// key, an unknown number or a value stored as a float falls back to first levels.
TEST(ParkingAidSettings, EachAidIsOnInTheFirstLevelsUnlessTheStoreSaysOtherwise) {
  const struct {
    const char* stored;  // how the key is stored: "missing", an int, or "float"
    int value;
    int mode;
    bool firstLevel, later;
  } cases[] = {
      {"missing", 0, ParkingAidSettings::kFirstLevels, true, false},
      {"int", 1, ParkingAidSettings::kFirstLevels, true, false},
      {"int", 3, ParkingAidSettings::kAlways, true, true},
      {"int", 0, ParkingAidSettings::kOff, false, false},
      {"int", 7, ParkingAidSettings::kFirstLevels, true, false},
      {"int", -3, ParkingAidSettings::kFirstLevels, true, false},
      {"float", 3, ParkingAidSettings::kFirstLevels, true, false},
  };
  for (const auto& c : cases) {
    for (ParkingAid aid :
         {ParkingAid::GuideLines, ParkingAid::ProximityBeeps, ParkingAid::ParkedCue}) {
      // A new store for each aid and case, so that "missing" really has no key.
      PrefStore prefs(std::make_unique<MemoryPrefsBackend>());
      if (std::string(c.stored) == "int") prefs.SetInt(ParkingAidSettings::Key(aid), c.value);
      if (std::string(c.stored) == "float")
        prefs.SetFloat(ParkingAidSettings::Key(aid), static_cast<float>(c.value));
      SCOPED_TRACE(std::string(ParkingAidSettings::Key(aid)) + " " + c.stored + " " +
                   std::to_string(c.value));
      EXPECT_EQ(ParkingAidSettings::Mode(prefs, aid), c.mode);
      EXPECT_EQ(ParkingAidSettings::On(prefs, aid, true), c.firstLevel);
      EXPECT_EQ(ParkingAidSettings::On(prefs, aid, false), c.later);
    }
  }
}

// Four steps through three states: the last must be the first again. Stopping by count ends the
// loop even if Next never comes round.
TEST(ParkingAidSettings, TheRowStepsThroughItsThreeStatesAndNamesThem) {
  std::vector<std::string> seen;
  for (int mode = ParkingAidSettings::kFirstLevels; seen.size() < 4;
       mode = ParkingAidSettings::Next(mode))
    seen.push_back(ParkingAidSettings::Text(mode));
  EXPECT_EQ(seen, (std::vector<std::string>{"First levels", "Always", "Off", "First levels"}));
  // The first levels are 0 to 2; 3 is the nearest level beyond them, and a negative number is not
  // one of them.
  for (int level : {0, 1, 2}) EXPECT_TRUE(ParkingAidSettings::IsFirstLevel(level));
  for (int level : {-1, 3, 55}) EXPECT_FALSE(ParkingAidSettings::IsFirstLevel(level));
  // Three keys of their own.
  EXPECT_NE(ParkingAidSettings::Key(ParkingAid::GuideLines),
            ParkingAidSettings::Key(ParkingAid::ProximityBeeps));
  EXPECT_NE(ParkingAidSettings::Key(ParkingAid::ProximityBeeps),
            ParkingAidSettings::Key(ParkingAid::ParkedCue));
}

}  // namespace
}  // namespace ts
