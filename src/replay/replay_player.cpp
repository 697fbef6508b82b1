/*
 * Feeds a recorded run back into the frame loop and measures how far the vehicle strays from it.
 * BeforeFrame hands over one recorded frame and moves next_ on; OnFrame then compares the poses
 * the scene's recorder has added since the last check. The verdict gathers in drift_, which keeps
 * the first step that disagreed and ends further checks.
 */
#include "replay/replay_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "replay/ghost_car.h"
#include "replay/level_choice.h"
#include "vehicle/car_input.h"
#include "vehicle/level_loader.h"

namespace ts {

namespace {

float DegreesBetween(Quat a, Quat b) {
  // A quaternion and its negative are the same turn, so the sign of the dot product is dropped.
  const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
  // Rounding can lift the dot just over 1, where acos gives NaN, and NaN would pass the drift test
  // unnoticed. A dot of 0.5 gives 60 degrees, doubled to 120.
  return 2 * std::acos(std::fmin(dot, 1.0f)) * kRadToDeg;
}

}  // namespace

bool ReplayPlayer::BeforeFrame() {
  if (Done()) return false;
  const ReplayFrame& f = replay.frames[next_++];
  Time().SetNextDelta(f.delta);
  if (SceneObject* player = FindWithTag("Player"))
    if (auto* car = player->GetComponent<VehicleController>())
      car->Drive(f.input.steer, f.input.throttle, f.input.footBrake, f.input.handBrake,
                 f.input.reverse);
  return true;
}

void ReplayPlayer::CheckPoses() {
  if (!recorder) return;
  const std::vector<ReplayPose>& now = recorder->Run().poses;
  const std::vector<ReplayPose>& then = replay.poses;
  for (; checked_ < now.size() && drift_ < 0; ++checked_) {
    if (checked_ >= then.size()) {
      drift_ = now[checked_].step;  // further than the run went
      break;
    }
    const ReplayPose &a = now[checked_], &b = then[checked_];
    const float metres = Distance(a.position, b.position);
    const float degrees = DegreesBetween(a.rotation.Normalized(), b.rotation.Normalized());
    mostMetres_ = std::max(mostMetres_, metres);
    mostDegrees_ = std::max(mostDegrees_, degrees);
    // Poses are paired by index, so their steps must match too before the distances mean anything.
    if (a.step != b.step || metres > kDriftMetres || degrees > kDriftDegrees) drift_ = a.step;
  }
}

void ReplayPlayer::OnFrame() { CheckPoses(); }

const RunResult* ReplayPlayer::Result() const {
  return recorder && recorder->Ended() ? &recorder->Run().result : nullptr;
}

// CheckPoses notices surplus poses but not missing ones; comparing the counts catches a run that
// stopped short.
bool ReplayPlayer::Reproduced() const {
  const RunResult* result = Result();
  return Done() && OnTrack() && result && *result == replay.result &&
         recorder->Run().poses.size() == replay.poses.size();
}

void PrepareReplay(Clock& clock, PrefStore& prefs, LevelListId list, const Replay& replay) {
  clock.Restore(replay.clock);
  StoreLevelChoice(prefs, list, replay.level);
}

ReplayPlayer& PlayReplay(Scene& scene, LevelListId list, Replay replay) {
  // Nothing but the replay drives the vehicle, and no ghost drives beside it.
  if (CarInput* input = scene.FindComponent<CarInput>()) input->SetEnabled(false);
  if (GhostCar* ghost = scene.FindComponent<GhostCar>()) ghost->SetEnabled(false);
  // The recorder lets level and layout differ only when the layout was drawn, so the loader is
  // given the recorded one.
  if (LevelLoader* loader = scene.FindComponent<LevelLoader>();
      loader && replay.level.level != replay.level.layout)
    loader->draw = replay.level.layout;
  auto& player = scene.CreateObject("ReplayPlayer").AddComponent<ReplayPlayer>();
  player.list = list;
  if (RunRecorder* recorder = scene.FindComponent<RunRecorder>()) {
    recorder->keep = false;
    player.recorder = recorder;
  }
  // Moved last, because the level is still read from it above.
  player.replay = std::move(replay);
  return player;
}

}  // namespace ts
