/*
 * Applies the limits on players' levels on top of the general layout parsing. Both readers parse
 * first, pass on a parse failure unchanged, then run PlayerLevelFault(), and fill in a missing
 * family last, so a level they return has one. An empty fault string means the level passed.
 */
#include "editor/level_check.h"

#include <cmath>
#include <sstream>

#include "content/content_loader.h"
#include "editor/level_draft.h"

namespace ts {

namespace {

// The largest ground the editor lays out round its reach.
constexpr float kLargestGround = 2 * LevelDraft::kReach + 40;

// Each axis is tested on its own, so the allowed area is a square, and a position exactly at the
// limit passes.
std::string Beyond(const Pose& p, const std::string& pointer) {
  if (std::fabs(p.position.x) <= LevelDraft::kReach &&
      std::fabs(p.position.z) <= LevelDraft::kReach)
    return "";
  std::ostringstream line;
  line << pointer << "/position: more than " << LevelDraft::kReach
       << " m from the middle of the ground";
  return line.str();
}

}  // namespace

// Reports the first fault found, prefixed with the level's name. A missing family passes the bus
// test, since the readers later make it a car.
std::string PlayerLevelFault(const LevelLayout& l, const std::string& name) {
  const bool course = !l.hasPlace;
  if (std::string kind = LayoutKindFault(l, course, name); !kind.empty()) return kind;
  if (course && l.family == VehicleType::Bus)
    return name + ": /family: a course is driven by cars or trucks, not buses";
  if (l.ticket) return name + ": /ticket: a player's level has no ticket machine";
  if (l.groundSize > kLargestGround) {
    std::ostringstream line;
    line << name << ": /ground: larger than " << kLargestGround << " m";
    return line.str();
  }
  std::string far = Beyond(l.start, "/start");
  if (far.empty() && l.hasPlace) far = Beyond(l.place.pose, "/place");
  if (far.empty() && l.finish) far = Beyond(l.finish->pose, "/finish");
  // The loops stop as soon as `far` is filled, so an earlier fault is not overwritten by a later
  // item; the index in the pointer counts from 0.
  for (size_t i = 0; i < l.obstacles.size() && far.empty(); ++i)
    far = Beyond(l.obstacles[i].pose, "/obstacles/" + std::to_string(i));
  for (size_t i = 0; i < l.gates.size() && far.empty(); ++i)
    far = Beyond(l.gates[i].pose, "/gates/" + std::to_string(i));
  for (size_t i = 0; i < l.stopBars.size() && far.empty(); ++i)
    far = Beyond(l.stopBars[i].pose, "/stopBars/" + std::to_string(i));
  return far.empty() ? "" : name + ": " + far;
}

ContentResult<LevelLayout> ReadPlayerLevel(std::string_view text, const std::string& name,
                                           std::string id) {
  ContentResult<LevelLayout> read = ParseLevelLayout(text, name, std::move(id));
  if (!read) return read;
  if (std::string fault = PlayerLevelFault(*read.value, name); !fault.empty())
    return ContentResult<LevelLayout>::Fail(fault);
  if (!read.value->family) read.value->family = VehicleType::Car;
  return read;
}

// The file's path serves as the name in fault lines.
ContentResult<LevelLayout> LoadPlayerLevel(const std::filesystem::path& file) {
  ContentResult<LevelLayout> read = LoadLevelLayout(file);
  if (!read) return read;
  if (std::string fault = PlayerLevelFault(*read.value, file.string()); !fault.empty())
    return ContentResult<LevelLayout>::Fail(fault);
  if (!read.value->family) read.value->family = VehicleType::Car;
  return read;
}

}  // namespace ts
