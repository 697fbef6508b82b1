#pragma once
// The card that says which keys, controller buttons and touches drive: opened
// from the settings' Controls, and shown by itself once, on the first level a
// player starts in a desktop window (the game stands still until it is
// closed). A phone's page never shows it by itself.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class ControlsCard : public Component {
 public:
  TS_COMPONENT(ControlsCard)

  Handle<SceneObject> card;         // laid out for a wide screen
  Handle<SceneObject> uprightCard;  // the same, for a screen held upright
  bool firstLevel = false;          // on a level: shown by itself the first time

  void Open();
  void Close();
  bool Showing() const {
    return (card && card->ActiveSelf()) || (uprightCard && uprightCard->ActiveSelf());
  }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Show();           // the card that fits the screen as the scene holds it
  bool paused_ = false;  // the card stopped the game as the level began
};

}  // namespace ts
