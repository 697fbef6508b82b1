#pragma once
// Every list of levels the game offers, by one name each: the parking levels
// of the car, bus and truck families, the jeep pack, the timed pack, the
// course and the truck course. Tools, the content check and the bot walk the
// lists through this one table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "content/level_layout.h"

namespace ts {

enum class LevelListId { Car, Bus, Truck, Jeep, Pack2, Course, TruckCourse };

struct LevelList {
  LevelListId id = LevelListId::Car;
  std::string_view name;   // "car", as tools take it
  std::string_view title;  // "Car parking", as tables show it
  // How many levels the front end offers in this list.
  int count = 0;
  bool course = false;                                // driven to a finish line instead of parked
  const std::vector<std::string>* layouts = nullptr;  // ids, in level order
  const std::vector<VehicleTemplate>* vehicles = nullptr;
  const TimedPack* pack = nullptr;  // the timed pack's clocks

  // Seconds of game time the level's clock gives, none for an untimed level.
  std::optional<float> ClockSeconds(int level, const LevelLayout& layout) const;
};

// The lists of `catalogue`, in the order tables show them; the truck course
// only when the catalogue has one.
std::vector<LevelList> LevelLists(const Catalogue& catalogue);
const LevelList* FindLevelList(const std::vector<LevelList>& lists, std::string_view name);
// "car, bus, truck, ...", for messages.
std::string LevelListNames(const std::vector<LevelList>& lists);

}  // namespace ts
