#pragma once
// Plays a replay in the level scene it was driven in, through the real frame
// loop: before each frame the clock is given the game time that frame lasted
// and the vehicle controller what it held, and nothing else drives it (the
// driving input is switched off). The scene's own recorder notes the run
// again without keeping it, and its poses are held against the replay's as
// they come: a pose further off than a few centimetres or a degree means the
// run no longer goes as it went (another machine's floating point, a game
// that has changed), and the replay is not the player's run.
//
// PrepareReplay sets up the store and the clock before the scene is built;
// PlayReplay then takes the built scene over.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "replay/replay.h"
#include "replay/run_recorder.h"

namespace ts {

class ReplayPlayer : public Component {
 public:
  TS_COMPONENT(ReplayPlayer)

  static constexpr float kDriftMetres = 0.05f;
  static constexpr float kDriftDegrees = 1.0f;

  Replay replay;
  LevelListId list = LevelListId::Car;
  Handle<RunRecorder> recorder;  // the scene's, noting the run again

  // Before each frame: gives it the replay's next frame; false once every
  // frame has been played (the frame then runs as the game has it).
  bool BeforeFrame();
  size_t Played() const { return next_; }
  bool Done() const { return next_ >= replay.frames.size(); }
  // The check poses so far lie where the replay's do.
  bool OnTrack() const { return drift_ < 0; }
  // The physics step of the first pose that drifted; -1 while on track.
  long DriftStep() const { return drift_; }
  // The furthest the poses so far have been from the recorded ones.
  float MostMetresOff() const { return mostMetres_; }
  float MostDegreesOff() const { return mostDegrees_; }
  // Every frame played, the run ended as recorded, on track all the way.
  bool Reproduced() const;
  // How the run played here; null until it ended.
  const RunResult* Result() const;

  void OnFrame() override;

 private:
  void CheckPoses();
  size_t next_ = 0;
  size_t checked_ = 0;
  long drift_ = -1;
  float mostMetres_ = 0, mostDegrees_ = 0;
};

// Before the level's scene is built: the level choice in its store (a copy
// of the game's, or a fresh one), its clock where the recording's stood.
void PrepareReplay(Clock& clock, PrefStore& prefs, LevelListId list, const Replay& replay);
// Takes over a level scene built after PrepareReplay, before its first frame.
ReplayPlayer& PlayReplay(Scene& scene, LevelListId list, Replay replay);

}  // namespace ts
