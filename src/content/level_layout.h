#pragma once
// One parking level as a designer writes it: where the vehicle starts, the
// marked place to park in, and what stands in the way.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/vector_math.h"
#include "state/vehicle_type.h"

namespace ts {

struct Pose {
  Vec3 position{};
  float yaw = 0;  // degrees about the up axis; 0 faces +z
};

enum class ObstacleKind { Cone, Barrier, Wall, ParkedCar, ParkedBus, ParkedTruck };

// Where a level is played, which decides what is drawn around it: a car park
// with painted bays, a street with pavements and shop fronts, or a depot yard
// with sheds and fences.
enum class LevelSetting { Lot, Street, Depot };

struct Obstacle {
  ObstacleKind kind = ObstacleKind::Cone;
  Pose pose;
  Vec3 size{0.4f, 0.7f, 0.4f};  // metres, full extents
  std::optional<Color> color;   // the kind's own colour when not given
  // Barriers only: a concrete block that stays put instead of a light one
  // that the vehicle knocks aside.
  bool heavy = false;
};

// A box standing on the ground: the finish volume, the gates and the stop bars.
struct Volume {
  Pose pose;
  Vec3 size{4, 3, 1};
};

struct ParkingPlace {
  Pose pose;
  float width = 3;   // across the place, metres
  float length = 6;  // along it
};

struct LevelLayout {
  std::string id;     // the file's stem, "car_00"
  std::string title;  // shown when the level starts, in tools and in logs
  Pose start;
  ParkingPlace place;
  // A course layout ends at its finish instead and may leave the place out.
  bool hasPlace = true;
  std::vector<Obstacle> obstacles;
  std::optional<Volume> finish;
  // A ticket machine's stopping zone on the way in (timed pack levels): a bar
  // fills while the vehicle stands in it. It opens nothing.
  std::optional<Volume> ticket;
  // Gates open as the vehicle drives into their volume; stop bars lift for
  // it and come down behind it.
  std::vector<Volume> gates;
  std::vector<Volume> stopBars;
  // Minutes on the level's clock; the clock starts at minutes + 59 seconds.
  std::optional<int> timeLimitMinutes;
  // The place is meant to be entered backwards: only a hint for the layout.
  bool reverse = false;
  // The place lies in a row of vehicles parked nose to tail, entered
  // backwards from the lane beside it: a hint, like `reverse`.
  bool parallel = false;
  float groundSize = 80;  // square of ground, metres
  LevelSetting setting = LevelSetting::Lot;
  // The family a player's own level is driven with; the game's levels take
  // theirs from the list that names them and leave it out.
  std::optional<VehicleType> family;
};

const char* ObstacleKindName(ObstacleKind kind);
const char* LevelSettingName(LevelSetting setting);
// "car", "bus" or "truck", as layouts write the family.
const char* FamilyName(VehicleType family);

}  // namespace ts
