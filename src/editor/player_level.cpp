/*
 * Fits one player's layout into the structures the game's own levels use. List is the decision the
 * rest hangs on: Content, Scene and Vehicles each switch on its answer, so a new kind of level has
 * to be handled in all of them. Largest and Fingerprint stand apart and work on what they are
 * given.
 */
#include "editor/player_level.h"

#include <cstdio>

#include "content/layout_writer.h"
#include "scenes/family_scenes.h"
#include "scenes/scene_names.h"

namespace ts {

// A layout without a family counts as a car's. Without a parking place only trucks get their own
// course, so a bus layout with no place goes to Course.
LevelListId PlayerLevel::List(const LevelLayout& layout) {
  const VehicleType family = layout.family.value_or(VehicleType::Car);
  if (!layout.hasPlace)
    return family == VehicleType::Truck ? LevelListId::TruckCourse : LevelListId::Course;
  switch (family) {
    case VehicleType::Bus:
      return LevelListId::Bus;
    case VehicleType::Truck:
      return LevelListId::Truck;
    default:
      return LevelListId::Car;
  }
}

std::shared_ptr<GameContent> PlayerLevel::Content(const GameContent& game,
                                                  const LevelLayout& layout) {
  // The level goes into a copy of the game's content under kId, whatever id it came with. Its list
  // is then cut down to that one id and one slot, so index 0 is the player's level.
  auto content = std::make_shared<GameContent>(game);
  LevelLayout level = layout;
  level.id = std::string(kId);
  content->Put(std::move(level));
  Catalogue& c = content->EditCatalog();
  auto only = [](std::vector<std::string>& levels, int& slots) {
    levels = {std::string(kId)};
    slots = 1;
  };
  switch (List(layout)) {
    case LevelListId::Course:
      only(c.course.levels, c.course.slots);
      break;
    case LevelListId::TruckCourse:
      only(c.truckMenu.levels, c.truckMenu.slots);
      break;
    case LevelListId::Bus:
      only(c.bus.levels, c.bus.slots);
      break;
    case LevelListId::Truck:
      only(c.truck.levels, c.truck.slots);
      break;
    default:
      only(c.car.levels, c.car.slots);
      break;
  }
  return content;
}

std::string_view PlayerLevel::Scene(const LevelLayout& layout) {
  switch (List(layout)) {
    case LevelListId::Course:
      return scene_names::kCourse;
    case LevelListId::TruckCourse:
      return scene_names::kTruckCourse;
    default:
      return ScenesOf(layout.family.value_or(VehicleType::Car)).day;
  }
}

// Returns a reference into the catalogue, which must outlive its use. Course takes the car
// vehicles whatever the layout's family says.
const std::vector<VehicleTemplate>& PlayerLevel::Vehicles(const Catalogue& c,
                                                          const LevelLayout& layout) {
  switch (List(layout)) {
    case LevelListId::TruckCourse:
      return c.truckMenu.vehicles;
    case LevelListId::Course:
      return c.car.vehicles;
    default:
      return FamilyOf(c, layout.family.value_or(VehicleType::Car)).vehicles;
  }
}

// Ties keep the earlier vehicle, and an empty list also gives 0, so check for that before
// indexing. Lengths 4, 6, 6 with widths 2, 2, 2.5 give 1, then 2.
int PlayerLevel::Largest(const std::vector<VehicleTemplate>& vehicles) {
  int largest = 0;
  for (size_t i = 1; i < vehicles.size(); ++i) {
    const VehicleTemplate& v = vehicles[i];
    const VehicleTemplate& l = vehicles[static_cast<size_t>(largest)];
    if (v.length > l.length || (v.length == l.length && v.width > l.width))
      largest = static_cast<int>(i);
  }
  return largest;
}

std::string PlayerLevel::Fingerprint(const LevelLayout& layout) {
  // FNV-1a over the level as its file reads.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : WriteLevelLayout(layout)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen digits, padded with leading zeros, and the terminator. Changing the hash or what
  // WriteLevelLayout writes changes the keys of best times already stored.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace ts
