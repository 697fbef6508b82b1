/*
 * The family key builders pass a fixed word to a FamilyKey overload, which checks the family and
 * then joins the parts through Key, whose fold calls the AppendKeyPart overloads from left to
 * right. The two rim keys go straight to Key and begin with the car number.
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
  return {};
}

namespace {
std::string FamilyKey(VehicleType type, std::string_view word) {
  // Without this check the empty family word would yield a bare "LevelID", one key shared by all
  // values outside the enum.
  if (!IsFamily(type)) return {};
  return Key(FamilyWord(type), word);
}
std::string FamilyKey(VehicleType type, std::string_view word, int level) {
  if (!IsFamily(type)) return {};
  return Key(FamilyWord(type), word, level);
}
}  // namespace

std::string LevelIdKey(VehicleType type) { return FamilyKey(type, "LevelID"); }
std::string LevelNumKey(VehicleType type) { return FamilyKey(type, "LevelNum"); }
std::string BestMinutesKey(VehicleType type, int level) {
  return FamilyKey(type, "Minutes", level);
}
std::string BestSecondsKey(VehicleType type, int level) {
  return FamilyKey(type, "Seconds", level);
}
std::string ChosenVehicleKey(VehicleType type) { return FamilyKey(type, "ID"); }
std::string PaintKey(VehicleType type, int vehicle) { return FamilyKey(type, "Color", vehicle); }
// The word between the numbers keeps them apart: 1, 12 gives "1Ring12" and 11, 2 gives "11Ring2".
std::string RimOwnedKey(int car, int rimSet) { return Key(car, "Ring", rimSet); }
std::string RimChoiceKey(int car) { return Key(car, "RingID"); }

}  // namespace ts
