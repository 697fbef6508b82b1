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
  // Stands on the brakes for `seconds` of frames.
  void Hold(double seconds);

  // What went wrong, and where, one line a fault.
  const std::string& Trace() const { return trace_; }
  // Where the vehicle's middle was, every quarter of a second of driving.
  const std::vector<Point>& Path() const { return path_; }
  double SecondsDriven() const { return seconds_; }

 private:
  bool Fail(const std::string& why);
  void Step(float steer, float throttle, float foot, float hand, bool reverse);
  bool Follow(const Leg& leg, double maxSeconds);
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
};

}  // namespace ts::bot
