#pragma once
// The names of the game's preference keys, written once so every component,
// tool and check agrees: the fixed keys as constants, the keys that carry a
// family word or a number built by the functions below from fixed words and
// decimal integers joined without a separator ("CarSeconds", 12 ->
// "CarSeconds12"; 2, "Ring", 1 -> "2Ring1"). Game code passes these to the
// store, never a key written out (make check holds it to that).

#include <string>
#include <string_view>

#include "state/vehicle_type.h"

namespace ts::pref_keys {

// Coins and the first run.
inline constexpr std::string_view kCash = "Cash";  // the coin balance
inline constexpr std::string_view kFirstRun = "FirstRun";
// Settings.
inline constexpr std::string_view kDrivingScheme = "Controll";  // 0 arrows, 1 wheel, 2 tilt
inline constexpr std::string_view kScreenLayout = "control";    // 0 landscape, 1 portrait
inline constexpr std::string_view kNightMode = "NightMode";
inline constexpr std::string_view kAmbientSound = "AmbientSound";
inline constexpr std::string_view kSea = "Sea";
inline constexpr std::string_view kPrivacy = "privacy";  // the privacy notice accepted
inline constexpr std::string_view kRateUs = "rateus";    // the store page opened to rate
inline constexpr std::string_view kSoundVolume = "SoundVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kSteerSensitivity = "SteerSensitivity";
inline constexpr std::string_view kVibration = "Vibration";
inline constexpr std::string_view kGraphicsQuality = "GraphicsQuality";
inline constexpr std::string_view kAidGuideLines = "AidGuideLines";
inline constexpr std::string_view kAidBeeps = "AidBeeps";
inline constexpr std::string_view kAidParkedCue = "AidParkedCue";
// The card of the keys, controller and touch controls was shown on the first
// level started in a desktop window (3).
inline constexpr std::string_view kControlsCardShown = "ControlsCardShown";
// The ghost of a level's best run drives beside the player: 3 on, 0 off;
// missing is on.
inline constexpr std::string_view kGhost = "Ghost";
// The vehicle families' choices and progress (LevelIdKey and the others
// below give them by family).
inline constexpr std::string_view kCarId = "CarID";
inline constexpr std::string_view kBusId = "BusID";
inline constexpr std::string_view kTruckId = "TruckID";
inline constexpr std::string_view kCarLevelId = "CarLevelID";
inline constexpr std::string_view kBusLevelId = "BusLevelID";
inline constexpr std::string_view kTruckLevelId = "TruckLevelID";
inline constexpr std::string_view kCarLevelNum = "CarLevelNum";
inline constexpr std::string_view kBusLevelNum = "BusLevelNum";
inline constexpr std::string_view kTruckLevelNum = "TruckLevelNum";
// The two level packs.
inline constexpr std::string_view kPackMode = "Mode";  // the pack being played, 1 or 2
inline constexpr std::string_view kChosenJeep = "Jeep";
inline constexpr std::string_view kPack1Level = "1Level";
inline constexpr std::string_view kPack2Level = "2Level";
inline constexpr std::string_view kPack1Pointer = "1LevelPointer";
inline constexpr std::string_view kPack2Pointer = "2LevelPointer";
// The player's own levels' keys all begin with this (MyLevelBestKey).
inline constexpr std::string_view kMyLevelPrefix = "mylevel:";

}  // namespace ts::pref_keys

namespace ts {

void AppendKeyPart(std::string& key, std::string_view word);
void AppendKeyPart(std::string& key, int number);

// PrefKey("vehicle", 3, "lock") == "vehicle3lock".
template <class... Parts>
std::string PrefKey(const Parts&... parts) {
  std::string key;
  (AppendKeyPart(key, parts), ...);
  return key;
}

// Whether `type` is one of the three families that own progress keys.
bool IsFamily(VehicleType type);
// "Car", "Bus" or "Truck"; empty for a value outside the three.
std::string_view FamilyWord(VehicleType type);

// The family's progress keys; empty for a value outside the three families.
std::string LevelIdKey(VehicleType type);                    // "CarLevelID"
std::string LevelNumKey(VehicleType type);                   // "CarLevelNum"
std::string BestMinutesKey(VehicleType type, int level);     // "CarMinutes12"
std::string BestSecondsKey(VehicleType type, int level);     // "CarSeconds12"
std::string ChosenVehicleKey(VehicleType type);              // "CarID"
std::string PaintKey(VehicleType type, int vehicle);         // "BusColor3"
std::string OwnedVehicleKey(VehicleType type, int vehicle);  // "Truck3"
std::string RimOwnedKey(int car, int rimSet);                // "5Ring2"
std::string RimChoiceKey(int car);                           // "5RingID"
std::string OwnedJeepKey(int jeep);                          // "Jeep3"
std::string OwnedTruckKey(int truck);                        // "vehicle3lock"
// The best star count of a level of pack 1 or 2.
std::string StarsKey(int pack, int level);  // "1L12"

// A player's own level's best time: the fewest seconds from its start to the
// win, a float. `fingerprint` names the level as its file reads, so an edited
// level starts afresh. The game's own keys are letters and digits only: the
// colons keep these apart from every one of them.
std::string MyLevelBestKey(std::string_view fingerprint);  // "mylevel:<fingerprint>:best"

}  // namespace ts
