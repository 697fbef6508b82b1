#include "content/level_lists.h"

namespace ts {

namespace {

// The level lists of the front end: 55 car levels (the random level draws
// from their first 29), 15 each of buses, trucks and jeeps, the timed
// pack's 20, the course's 55 and as many as the truck course has.
constexpr int kCarLevels = 55, kFamilyLevels = 15, kPackLevels = 20, kCourseLevels = 55;

// A clock of M minutes and 59 seconds whose every minute lasts 59 seconds.
float ParkingClock(int minutes) { return static_cast<float>(minutes + 1) * 59; }
// The timed pack's clock: 9 seconds, then 58 for each of its minutes.
float PackClock(int minutes) { return 9 + 58 * static_cast<float>(minutes); }

}  // namespace

std::optional<float> LevelList::ClockSeconds(int level, const LevelLayout& layout) const {
  if (pack) {
    if (level < 0 || level >= static_cast<int>(pack->LevelTime.size())) return std::nullopt;
    return PackClock(pack->LevelTime[static_cast<size_t>(level)]);
  }
  if (course || id == LevelListId::Jeep || !layout.timeLimitMinutes) return std::nullopt;
  return ParkingClock(*layout.timeLimitMinutes);
}

std::vector<LevelList> LevelLists(const Catalogue& c) {
  std::vector<LevelList> lists = {
      {LevelListId::Car, "car", "Car parking", kCarLevels, false, &c.car.levels, &c.car.vehicles},
      {LevelListId::Bus, "bus", "Bus parking", kFamilyLevels, false, &c.bus.levels,
       &c.bus.vehicles},
      {LevelListId::Truck, "truck", "Truck parking", kFamilyLevels, false, &c.truck.levels,
       &c.truck.vehicles},
      {LevelListId::Jeep, "jeep", "Jeep pack", kFamilyLevels, false, &c.jeep.levels,
       &c.jeep.vehicles},
      {LevelListId::Pack2, "pack2", "Timed pack", kPackLevels, false, &c.pack2.levels,
       &c.car.vehicles, &c.pack2},
      {LevelListId::Course, "course", "Course", kCourseLevels, true, &c.course.levels,
       &c.car.vehicles},
  };
  if (!c.truckMenu.levels.empty())
    lists.push_back({LevelListId::TruckCourse, "truck_course", "Truck course", c.truckMenu.slots,
                     true, &c.truckMenu.levels, &c.truckMenu.vehicles});
  return lists;
}

const LevelList* FindLevelList(const std::vector<LevelList>& lists, std::string_view name) {
  for (const LevelList& l : lists)
    if (l.name == name) return &l;
  return nullptr;
}

std::string LevelListNames(const std::vector<LevelList>& lists) {
  std::string names;
  for (const LevelList& l : lists) names += (names.empty() ? "" : ", ") + std::string(l.name);
  return names;
}

}  // namespace ts
