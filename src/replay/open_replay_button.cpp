/*
 * Hides its object on waking where no file can be chosen; Open only starts the chooser.
 */
#include "replay/open_replay_button.h"

#include "platform/core/scene_object.h"
#include "platform/device/device_services.h"

namespace ts {

void OpenReplayButton::OnWake() {
  if (!Device().CanChooseFiles()) Object().SetActive(false);
}

void OpenReplayButton::Open() { Device().ChooseFile(); }

}  // namespace ts
