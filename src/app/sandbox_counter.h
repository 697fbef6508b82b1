#pragma once
// The sandbox's one behaviour: counts accelerator clicks, fills a bar while the
// accelerator is held, and pauses the game from a button.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ts {

class SandboxCounter : public Component {
 public:
  TS_COMPONENT(SandboxCounter)

  Handle<Label> countText;
  Handle<Image> bar;
  Handle<SceneObject> pausePanel;
  float fillPerSecond = 0.5f;

  void Count();
  void Hold(bool held);
  void Pause();
  void Resume();
  void SetSound(bool on);
  void OnFrame() override;

 private:
  int count_ = 0;
  bool held_ = false;
};

}  // namespace ts
