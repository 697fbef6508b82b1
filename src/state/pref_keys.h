#pragma once
// Builds the names of the preference keys: fixed words and decimal integers
// joined without a separator ("CarSeconds", 12 -> "CarSeconds12"; 2, "Ring", 1
// -> "2Ring1"), and the per-family words of the vehicle-family keys.

#include <string>
#include <string_view>

#include "state/vehicle_type.h"

namespace ts {

void AppendKeyPart(std::string& key, std::string_view word);
void AppendKeyPart(std::string& key, int number);

// Key("vehicle", 3, "lock") == "vehicle3lock".
template <class... Parts>
std::string Key(const Parts&... parts) {
  std::string key;
  (AppendKeyPart(key, parts), ...);
  return key;
}

// Whether `type` is one of the three families that own progress keys.
bool IsFamily(VehicleType type);
// "Car", "Bus" or "Truck"; empty for a value outside the three.
std::string_view FamilyWord(VehicleType type);

// The family's progress keys; empty for a value outside the three families.
std::string LevelIdKey(VehicleType type);                 // "CarLevelID"
std::string LevelNumKey(VehicleType type);                // "CarLevelNum"
std::string BestMinutesKey(VehicleType type, int level);  // "CarMinutes12"
std::string BestSecondsKey(VehicleType type, int level);  // "CarSeconds12"
std::string ChosenVehicleKey(VehicleType type);           // "CarID"
std::string PaintKey(VehicleType type, int vehicle);      // "BusColor3"
std::string RimOwnedKey(int car, int rimSet);             // "5Ring2"
std::string RimChoiceKey(int car);                        // "5RingID"

}  // namespace ts
