/*
 * Builds the preference key strings that vary by family, vehicle, level or pack. Fixed names are
 * picked through OfFamily; composed ones go through FamilyKey or straight to PrefKey, which joins
 * its parts with AppendKeyPart in argument order. Changing a word or the order gives a different
 * key, so values saved under the old one are no longer found.
 */
#include "state/pref_keys.h"

namespace ts {

void AppendKeyPart(std::string& key, std::string_view word) { key.append(word); }

void AppendKeyPart(std::string& key, int number) { key.append(std::to_string(number)); }

bool IsFamily(VehicleType type) {
  return type == VehicleType::Car || type == VehicleType::Bus || type == VehicleType::Truck;
}

std::string_view FamilyWord(VehicleType type) {
  switch (type) {
    case VehicleType::Car:
      return "Car";
    case VehicleType::Bus:
      return "Bus";
    case VehicleType::Truck:
      return "Truck";
  }
  // Reached when an integer outside 0 to 2 was cast to the enum.
  return {};
}

namespace {
std::string FamilyKey(VehicleType type, std::string_view word, int level) {
  // Without this check the empty family word would still be joined: type 7 with "Color" and 3
  // would give "Color3", a key without a family.
  if (!IsFamily(type)) return {};
  return PrefKey(FamilyWord(type), word, level);
}

std::string_view OfFamily(VehicleType type, std::string_view car, std::string_view bus,
                          std::string_view truck) {
  switch (type) {
    case VehicleType::Car:
      return car;
    case VehicleType::Bus:
      return bus;
    case VehicleType::Truck:
      return truck;
  }
  return {};
}
}  // namespace

std::string LevelIdKey(VehicleType type) {
  using namespace pref_keys;
  return std::string(OfFamily(type, kCarLevelId, kBusLevelId, kTruckLevelId));
}
std::string LevelNumKey(VehicleType type) {
  using namespace pref_keys;
  return std::string(OfFamily(type, kCarLevelNum, kBusLevelNum, kTruckLevelNum));
}
std::string BestMinutesKey(VehicleType type, int level) {
  return FamilyKey(type, "Minutes", level);
}
std::string BestSecondsKey(VehicleType type, int level) {
  return FamilyKey(type, "Seconds", level);
}
std::string ChosenVehicleKey(VehicleType type) {
  using namespace pref_keys;
  return std::string(OfFamily(type, kCarId, kBusId, kTruckId));
}
std::string PaintKey(VehicleType type, int vehicle) { return FamilyKey(type, "Color", vehicle); }
std::string OwnedVehicleKey(VehicleType type, int vehicle) { return FamilyKey(type, "", vehicle); }
// The word also keeps the two numbers apart: car 1 with set 12 gives "1Ring12", car 11 with set 2
// gives "11Ring2".
std::string RimOwnedKey(int car, int rimSet) { return PrefKey(car, "Ring", rimSet); }
std::string RimChoiceKey(int car) { return PrefKey(car, "RingID"); }
std::string OwnedJeepKey(int jeep) { return PrefKey("Jeep", jeep); }
// A different key from OwnedVehicleKey for the Truck family: number 3 is "vehicle3lock" here and
// "Truck3" there.
std::string OwnedTruckKey(int truck) { return PrefKey("vehicle", truck, "lock"); }
std::string StarsKey(int pack, int level) { return PrefKey(pack, "L", level); }

std::string MyLevelBestKey(std::string_view fingerprint) {
  return std::string(pref_keys::kMyLevelPrefix) + std::string(fingerprint) + ":best";
}

}  // namespace ts
