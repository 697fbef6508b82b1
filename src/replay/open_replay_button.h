#pragma once
// The menu's "Open replay" button, where the platform lets the player choose
// a file of theirs (the web page's file chooser; on the desktop a replay file
// is dropped on the window or given with --replay). The chosen file comes
// back to the game as a file dropped on the window, and plays from there.

#include "platform/core/component.h"

namespace ts {

class OpenReplayButton : public Component {
 public:
  TS_COMPONENT(OpenReplayButton)

  void Open();

  // Hidden where no file can be chosen.
  void OnWake() override;
};

}  // namespace ts
