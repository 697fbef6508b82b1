#pragma once
// Makes level layouts from a seed and a difficulty, the same layout for the
// same request on every machine (its own random numbers, no library's).
// What it makes is a draft: tools try it with the bot and write it out as
// JSON, which designers then edit by hand like any other layout.
//
// A parking layout is a lot seen from its start: a row of bays with parked
// vehicles (straight or at an angle, entered forwards or backed into), or a
// kerb of vehicles parked nose to tail, with walls behind; on the way there
// lanes of cones and barriers to weave through. A course is a lane of cones
// from the start to a finish line, with bends, gates, stop bars, barriers
// standing into the lane and parked vehicles at its edges. Harder means
// tighter places and lanes, closer neighbours, more obstacles and turns, and
// the manoeuvres that take more care.

#include <cstdint>
#include <string>
#include <vector>

#include "content/level_layout.h"

namespace ts {

// The largest vehicle that will drive the layout.
struct GeneratorVehicle {
  float width = 1.9f;
  float length = 5.0f;
  float wheelBase = 3.1f;
  float turnRadius = 4.4f;  // of the rear axle's middle at full lock
};

struct GeneratorRequest {
  bool course = false;
  GeneratorVehicle vehicle;
  ObstacleKind parked = ObstacleKind::ParkedCar;  // what stands in the rows
  float difficulty = 0;                           // 0 the easiest, 1 the hardest
  // A parking lot of this sort ("bays ahead", "bays aside", "bays behind",
  // "angled bays", "kerb"), entered backwards or not; empty: any that suits
  // the difficulty.
  std::string lot;
  bool backwards = false;
  uint64_t seed = 1;
  std::string id;
  LevelSetting setting = LevelSetting::Lot;  // what stands round the level
};

struct GeneratedLayout {
  LevelLayout layout;
  // Titles that fit what was made, in order of preference.
  std::vector<std::string> titles;
  // What sort of level it is ("bays ahead", "kerb", "course 2 bends"), so a
  // list can keep from making the same sort twice running.
  std::string kind;
};

GeneratedLayout GenerateLayout(const GeneratorRequest& request);

}  // namespace ts
