#pragma once
// Records the run of a level as the player drives it and keeps it once the
// level's rules have decided it: as the level's last run, and as its best
// when it beats the best kept. Per frame it notes the game time the frame
// lasted and what the vehicle controller held in the frame's physics steps;
// every few steps the vehicle's pose; the time each gate was reached.
//
// A run decided inside a write of the win (a family level's best time, a
// pack's stars) is kept in the same transaction as those writes, through the
// store's commit hook; any other is kept at once in a transaction of its own.
// A run that is left before it is decided, or that runs past an hour, is not
// kept.

#include <functional>
#include <string>
#include <vector>

#include "content/level_lists.h"
#include "level/gate_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/vehicle/vehicle_controller.h"
#include "replay/replay.h"
#include "replay/run_judge.h"

namespace ts {

class RunRecorder : public Component {
 public:
  TS_COMPONENT(RunRecorder)

  LevelListId list = LevelListId::Car;
  std::string listName = "car";
  // The fingerprint of each level root of the scene, as LevelPrint gives it.
  std::function<uint64_t(int root)> levelPrint;
  // The fingerprint of each of the list's vehicles, by number.
  std::vector<uint64_t> vehiclePrints;
  // Off while a replay plays in the scene: the run is noted and judged the
  // same way, to be compared, but not kept.
  bool keep = true;

  // The run so far; the whole of it once Ended().
  const Replay& Run() const { return run_; }
  bool Ended() const { return ended_; }
  // The run was kept as the level's best.
  bool KeptAsBest() const { return best_; }
  // Game time since the run's first frame.
  double Seconds() const;

  void OnWake() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Begin();
  void NoteFrame();
  void NoteGates();
  // Judges the run; once decided, ends and keeps it.
  void Judge();
  void End(const RunJudgement& judgement);
  VehicleController* Vehicle();

  Replay run_;
  bool begun_ = false, ended_ = false, best_ = false, tooLong_ = false;
  DriveInput held_;     // what the controller held in this frame's steps
  uint64_t noted_ = 0;  // the clock's frame last noted (+1; 0: none)
  uint32_t steps_ = 0;  // physics steps of the run so far
  Handle<VehicleController> vehicle_;
  std::vector<Handle<GateController>> gates_;
  std::vector<bool> reached_;
};

}  // namespace ts
