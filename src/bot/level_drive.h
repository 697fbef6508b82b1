#pragma once
// One level played by the bot from its start, the way the game plays it: a
// fresh headless engine, the level scene loaded as the front end loads it
// (its stored level and vehicle), the real vehicle controller, Bullet and
// the frame loop, and the level's own rules deciding whether it is won.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/ground_point.h"
#include "bot/level_plan.h"
#include "content/level_layout.h"
#include "content/level_lists.h"

namespace ts {
class Engine;
class GameContent;
class SceneObject;
}  // namespace ts

namespace ts::bot {

struct DriveResult {
  bool won = false;
  std::string reason;  // why not, for a failure message
  // Seconds of game time from the first frame to the win.
  double seconds = 0;
  int hits = 0;                       // counted by the level
  std::optional<float> clockSeconds;  // what the level's clock gave
  std::vector<Point> path;            // the vehicle's middle on the way
};

class ScriptedDriver;
// What the level's own rules say of the drive so far.
enum class Outcome { Playing, Won, Lost };

class LevelDrive {
 public:
  // Opens level `level` of `list` with vehicle number `vehicle`; `seed`
  // seeds the engine's random numbers (the random car level's draw).
  // `content` is what the scenes are built from, `list` one of its lists.
  LevelDrive(std::shared_ptr<const GameContent> content, const LevelList& list, int level,
             int vehicle, unsigned long long seed = 1);
  ~LevelDrive();
  LevelDrive(const LevelDrive&) = delete;
  LevelDrive& operator=(const LevelDrive&) = delete;

  // The level the scene shows (for the random level, the one it drew); -1
  // when the scene did not open on a level.
  int ShownLevel() const { return shown_; }
  // Drives the shown level, whose layout is `layout`, along `plan` (made
  // once for the list's vehicles) until the level is won or lost.
  DriveResult Drive(const LevelLayout& layout, const LevelPlan& plan);

  // The same drive in pieces, for a caller that must not wait for all of it
  // (the editor's proof): Begin, then Step until it says the drive is over;
  // frame for frame the game runs as in Drive. `layout` and `plan` must
  // outlive the drive.
  void Begin(const LevelLayout& layout, const LevelPlan& plan);
  // Runs at most `frames` frames of the game; true once the drive is over
  // and Result() holds its outcome.
  bool Step(int frames);
  bool Over() const { return phase_ == Phase::Over; }
  const DriveResult& Result() const { return result_; }
  // Seconds of game time driven so far.
  double Seconds() const;

  // The game the level runs in, to look at after the drive.
  Engine& GameEngine() { return *engine_; }

  // Level `level` of `list` with vehicle `vehicle`, opened and driven.
  static DriveResult Run(std::shared_ptr<const GameContent> content, const LevelList& list,
                         int level, int vehicle, const LevelLayout& layout, const LevelPlan& plan);

 private:
  // Warming: the first half second, before the bot takes the wheel;
  // Holding: on the brakes after the drive, until the level decides.
  enum class Phase { Idle, Warming, Driving, Holding, Over };
  void Conclude(Outcome outcome);

  const LevelList& list_;
  int vehicle_;
  std::unique_ptr<Engine> engine_;
  int shown_ = -1;
  int savedJeepLevel_ = 0;
  std::string fault_;
  // The drive under way.
  Phase phase_ = Phase::Idle;
  int warmupFrames_ = 0;
  double heldSeconds_ = 0;
  double started_ = 0;
  SceneObject* player_ = nullptr;
  std::unique_ptr<ScriptedDriver> driver_;
  bool drove_ = false;
  const LevelLayout* layout_ = nullptr;
  const LevelPlan* plan_ = nullptr;
  DriveResult result_;
};

}  // namespace ts::bot
