#pragma once
// The "Replay" button of a level's finish and failure windows: it shows once
// the level's rules have decided the run and the run is recorded, and plays
// the run again aside of the window, which is back as it was afterwards.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "replay/replay_watch.h"
#include "replay/run_recorder.h"

namespace ts {

class ReplayButton : public Component {
 public:
  TS_COMPONENT(ReplayButton)

  Handle<RunRecorder> recorder;
  Handle<SceneObject> button;  // hidden until there is a run to show
  // Puts the watching's controls on the replay's scene.
  std::function<ReplayWatch&(Scene&, ReplayPlayer&)> dress;

  void Watch();

  void OnFrame() override;
};

}  // namespace ts
