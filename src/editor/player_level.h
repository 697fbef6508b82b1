#pragma once
// A player's own level in the game's own level scenes: the content with the
// level as the only level of its list (the family's parking levels, the
// course for cars or the truck course for trucks), the scene that plays it
// by that list's rules, and the vehicles it is driven with.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/game_content.h"
#include "content/level_lists.h"

namespace ts {

struct PlayerLevel {
  // The id the level goes by inside the game's content.
  static constexpr std::string_view kId = "player_level";

  static LevelListId List(const LevelLayout& layout);
  // `game` with `layout` as the only level of its list.
  static std::shared_ptr<GameContent> Content(const GameContent& game, const LevelLayout& layout);
  // "CarDay", "BusDay", "TruckDay", "Course" or "TruckCourse".
  static std::string_view Scene(const LevelLayout& layout);
  static const std::vector<VehicleTemplate>& Vehicles(const Catalogue& catalogue,
                                                      const LevelLayout& layout);
  // The largest of them (longest, then widest), which the bot drives.
  static int Largest(const std::vector<VehicleTemplate>& vehicles);
  // Sixteen hex digits that change with anything of the level: its best
  // time is kept under them, so an edited level starts afresh.
  static std::string Fingerprint(const LevelLayout& layout);
};

}  // namespace ts
