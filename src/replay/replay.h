#pragma once
// One run of a level as the player drove it: which level it was and in what,
// the game time each frame lasted and what the vehicle controller held in
// it, the vehicle's pose now and then, and how the run ended. A level is
// decided by the driving input on a fixed physics step, so the frames alone
// play the run again; the poses only tell whether it still goes the same way
// (and draw the ghost of a best run).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/level_lists.h"
#include "platform/core/clock.h"
#include "platform/core/vector_math.h"

namespace ts {

// What the vehicle controller holds for the physics steps of one frame.
struct DriveInput {
  float steer = 0;      // -1 full left .. 1 full right
  float throttle = 0;   // 0 .. 1
  float footBrake = 0;  // -1 drives backwards .. 0
  float handBrake = 0;  // 0 .. 1
  bool reverse = false;
  friend bool operator==(const DriveInput&, const DriveInput&) = default;
};

struct ReplayFrame {
  float delta = 0;  // scaled seconds the frame lasted
  DriveInput input;
  friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

// The vehicle's pose before physics step `step` of the run (counted from 0).
struct ReplayPose {
  uint32_t step = 0;
  Vec3 position{};
  Quat rotation{};
};

// How a run ended, as the level's own rules saw it.
struct RunResult {
  bool won = false;
  int hits = 0;            // counted by the level
  double seconds = 0;      // game time from the first frame to the end
  bool clock = false;      // the level has a clock; then the time left on it:
  float minutes = 0;       //   its minutes part
  float clockSeconds = 0;  // and its seconds part
  int stars = 0;           // the packs: stars of the win
  int health = 0;          // the courses: health points left
  friend bool operator==(const RunResult&, const RunResult&) = default;
};

// Which level a run was, and in what.
struct ReplayLevel {
  std::string list;   // the level list's name: "car", "bus", ... "truck_course"
  int level = 0;      // index in the list (the car list's 55: a random level)
  int layout = 0;     // the level root shown: the random level's draw, else `level`
  std::string scene;  // the scene it was played in: "CarNight"
  int vehicle = 0;    // index in the list's vehicles
  int rims = 0;       // the car's rim set
  int paint = 0;      // index in its palette
  int control = 0;    // the screen layout ("control"): 0 landscape, 1 portrait
  // What decides the run besides the input: the layout and its clock, and the
  // vehicle's build. A change to either makes an old replay a different run.
  uint64_t levelPrint = 0;
  uint64_t vehiclePrint = 0;
  friend bool operator==(const ReplayLevel&, const ReplayLevel&) = default;
};

struct Replay {
  // A pose every this many physics steps (10 a second).
  static constexpr uint32_t kPoseSteps = 5;

  ReplayLevel level;
  // Which floating point played it ("x86_64", "wasm32"): another may drive
  // the same input a little differently.
  std::string machine;
  int64_t recordedAt = 0;  // seconds since 1970, when the run ended
  Clock::State clock;      // game time when the level's scene was built
  std::vector<ReplayFrame> frames;
  std::vector<ReplayPose> poses;
  std::vector<float> splits;  // seconds into the run when each gate was reached
  RunResult result;
};

// The floating point this build plays with.
std::string_view ThisMachine();

// Whether `a` is a better run than `b` of a level of `list`: a win beats a
// loss; between wins, the family levels want the most time left, the packs
// the most stars, the courses the most health, and then the shortest time.
bool BetterRun(LevelListId list, const RunResult& a, const RunResult& b);

// "Car level 5", "Car random level (layout 13)": the random level is the one
// whose shown layout is not its own number.
std::string ReplayLevelName(const ReplayLevel& level);

// "won", "lost"; the time left or taken, the hits: one line's worth.
std::string DescribeResult(const RunResult& result);

}  // namespace ts
