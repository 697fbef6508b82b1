/*
 * Shows the button while its recorder has an ended run, and Watch hands that run, its list and its
 * name on to be played.
 */
#include "replay/replay_button.h"

#include "platform/core/scene.h"
#include "platform/core/services.h"

namespace ts {

void ReplayButton::OnFrame() {
  if (button) button->SetActive(recorder && recorder->Ended());
}

void ReplayButton::Watch() {
  if (!recorder || !recorder->Ended() || !dress) return;
  const Replay& run = recorder->Run();
  WatchReplay(GetScene().GetServices().loader, {run, recorder->list, ReplayLevelName(run.level)},
              dress);
}

}  // namespace ts
