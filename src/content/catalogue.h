#pragma once
// What the game offers: the vehicle templates of every family and the levels of
// every level scene, in the order the level lists show them.

#include <array>
#include <string>
#include <vector>

#include "platform/core/vector_math.h"

namespace ts {

struct VehicleTemplate {
  std::string name;
  float length = 4.2f;  // body, metres
  float width = 1.8f;
  float height = 1.4f;
  float mass = 1200;  // kg
  float topSpeedKmh = 40;
  float wheelBase = 2.6f;
  float track = 1.55f;
  float wheelRadius = 0.33f;
  bool reverseAlarm = false;  // buses and trucks beep when backing up
  // The paint chooser and the paint loader both use these eight, in this order.
  std::array<Color, 8> palette{};
};

struct FamilyCatalogue {
  std::vector<VehicleTemplate> vehicles;
  // Layout files by id ("car_00"), in level order.
  std::vector<std::string> levels;
  // Entries of the level scene's level list: more than the layouts when the
  // front end offers more levels than have been designed; the extra entries
  // reuse the layouts in turn, each round a little harder.
  int slots = 0;
};

struct Catalogue {
  FamilyCatalogue car, bus, truck, jeep;
};

}  // namespace ts
