#pragma once
// The ghost of a level's best run: a see-through copy of the player's
// vehicle that drives the best run's way beside them, on the run's own
// clock. It is only a picture: no body, no collider, so it hits nothing,
// enters no zone and counts no hit. At each gate, and at the finish, the
// player is told how far ahead of it or behind they are ("-1.2 s").
//
// It drives only where the level has a best run of the layout shown, and
// while the ghost setting is on ("Ghost", Settings > Parking aids).

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "replay/replay.h"
#include "replay/run_recorder.h"

namespace ts {

class GhostCar : public Component {
 public:
  TS_COMPONENT(GhostCar)

  static constexpr float kSeeThrough = 0.38f;  // the ghost's opacity
  static constexpr double kGapSeconds = 3;     // how long a gap stays on screen

  Handle<RunRecorder> recorder;  // the live run: its time, gates and end
  Handle<Label> gap;             // "-1.2 s", hidden in between

  // The best run it drives, once the live run's level is known; empty: none.
  const std::optional<Replay>& Best() const { return best_; }
  Handle<SceneObject> Body() const { return body_; }
  // Where the best run's vehicle stood `seconds` into it.
  static bool PoseAt(const std::vector<ReplayPose>& poses, double seconds, Vec3& position,
                     Quat& rotation);

  void OnFrame() override;

 private:
  void Load();
  void Build(SceneObject& vehicle);
  void ShowGap(double seconds);

  bool loaded_ = false;
  std::optional<Replay> best_;
  Handle<SceneObject> body_;
  size_t gatesSeen_ = 0;
  bool finishSeen_ = false;
  double gapUntil_ = -1;
};

}  // namespace ts
