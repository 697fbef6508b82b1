#include "replay/level_choice.h"

#include "state/pref_keys.h"
#include "vehicle/level_manager.h"

namespace ts {

namespace {

// The family whose paint keys the list's vehicles wear.
VehicleType PaintFamily(LevelListId list) {
  switch (list) {
    case LevelListId::Bus:
      return VehicleType::Bus;
    case LevelListId::Truck:
    case LevelListId::TruckCourse:
      return VehicleType::Truck;
    default:
      return VehicleType::Car;
  }
}

}  // namespace

void StoreLevelChoice(PrefStore& prefs, LevelListId list, int level, int vehicle) {
  switch (list) {
    case LevelListId::Car:
    case LevelListId::Bus:
    case LevelListId::Truck: {
      const VehicleType family = list == LevelListId::Car   ? VehicleType::Car
                                 : list == LevelListId::Bus ? VehicleType::Bus
                                                            : VehicleType::Truck;
      prefs.SetInt(LevelIdKey(family), level);
      prefs.SetInt(ChosenVehicleKey(family), vehicle);
      break;
    }
    case LevelListId::Jeep:
      prefs.SetInt(pref_keys::kChosenJeep, vehicle);
      prefs.SetInt(pref_keys::kPack1Level, level);
      LevelManager::lvl = level;
      break;
    case LevelListId::Pack2:
      prefs.SetInt(pref_keys::kCarId, vehicle);
      prefs.SetInt(pref_keys::kPackMode, 2);
      prefs.SetInt(pref_keys::kPack2Level, level);
      break;
    case LevelListId::Course:
    case LevelListId::TruckCourse:
      // The truck course, too, goes by the car level number.
      prefs.SetInt(pref_keys::kCarLevelId, level);
      prefs.SetInt(pref_keys::kCarId, vehicle);
      break;
  }
}

void StoreLevelChoice(PrefStore& prefs, LevelListId list, const ReplayLevel& level) {
  StoreLevelChoice(prefs, list, level.level, level.vehicle);
  // Every vehicle wears the rims kept for the chosen car.
  prefs.SetInt(RimChoiceKey(prefs.GetInt(pref_keys::kCarId)), level.rims);
  prefs.SetInt(PaintKey(PaintFamily(list), level.vehicle), level.paint);
  // The screen layout the level loader turns to.
  if (list != LevelListId::Jeep) prefs.SetInt(pref_keys::kScreenLayout, level.control);
}

}  // namespace ts
