#pragma once
// The bot at the wheel: it drives a level's plan the way a careful player
// would, holding steering, pedals and the hand brake on the vehicle's
// controller before every frame as the driving input does, and follows each
// leg by looking a little ahead along it. A vehicle that ends crooked in its
// place pulls out along the place's middle line and goes in again.

#include <string>
#include <vector>

#include "bot/ground_point.h"
#include "bot/level_plan.h"
#include "content/catalogue.h"

namespace ts {
class Engine;
class SceneObject;
}  // namespace ts

namespace ts::bot {

class ScriptedDriver {
 public:
  ScriptedDriver(Engine& engine, SceneObject& vehicle, const LevelPlan& plan,
                 const VehicleTemplate& v);

  // Drives every leg and stops with the hand brake on; false when it ran out
  // of time or got stuck. It stops early, true, once the level has stopped
  // the vehicle (won, or lost).
  bool Drive(double maxSeconds = 100);
  // The same drive a frame at a time, for a caller that must not wait for
  // all of it: Begin, then Tick until it says the drive is over. Frame for
  // frame it drives exactly as Drive does.
  void Begin(double maxSeconds = 100);
  // Runs the game one frame on (none once the drive is over); true when over.
  bool Tick();
  bool Over() const { return phase_ == Phase::Over; }
  bool Succeeded() const { return succeeded_; }
  // Stands on the brakes for `seconds` of frames.
  void Hold(double seconds);

  // What went wrong, and where, one line a fault.
  const std::string& Trace() const { return trace_; }
  // Where the vehicle's middle was, every quarter of a second of driving.
  const std::vector<Point>& Path() const { return path_; }
  double SecondsDriven() const { return seconds_; }

 private:
  // Where the drive stands between frames: the legs in turn, each followed
  // and then held still a moment, then the shunts that straighten it up.
  enum class Phase {
    Start,
    NextLeg,
    Follow,
    LegFollowed,
    Hold,
    AfterLegs,
    ShuntCheck,
    ShuntOutDone,
    ShuntBack,
    ShuntInDone,
    ShuntNext,
    Over
  };
  enum class Followed { Driving, Done, Failed };
  // What a leg being followed keeps from one frame to the next.
  struct Following {
    Leg leg;
    std::vector<float> at;  // arc length at each vertex
    float total = 0;
    Point last, lastDir;
    float lookAhead = 3, maxSteer = 1, cruise = 9;
    float progress = 0, stuck = 0;
  };

  bool Fail(const std::string& why);
  void Step(float steer, float throttle, float foot, float hand, bool reverse);
  // One piece of the drive: at most one frame.
  void Advance();
  void Finish(bool succeeded);
  void StartFollow(Leg leg, Phase then);
  Followed FollowOnce();
  void StartHold(double seconds, Phase then);
  Point PointAt(float s) const;
  bool Crooked() const;
  // Where the vehicle is, as the leg's path counts it.
  Point Reference(const Leg& leg) const;
  bool Stopped() const;
  std::string Where(const char* what) const;

  Engine& engine_;
  SceneObject& vehicle_;
  const LevelPlan& plan_;
  const VehicleTemplate& v_;
  std::string trace_;
  std::vector<Point> path_;
  double seconds_ = 0, sampled_ = -1;
  double maxSeconds_ = 100;
  long long steps_ = 0;
  Phase phase_ = Phase::Over;
  Phase then_ = Phase::Over;  // after the follow or the hold under way
  bool succeeded_ = false;
  size_t leg_ = 0;
  int shunt_ = 0;
  int holdFrames_ = 0;
  Following follow_;
};

}  // namespace ts::bot
