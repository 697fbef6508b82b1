#pragma once
// An on-screen button. Press and release come from a finger or the mouse going
// down and up on it (or a key or controller mapped to it); a click is a
// release over the button after a press on it.

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace ts {

class Button : public Component {
 public:
  TS_COMPONENT(Button)

  bool interactable = true;
  UiEvent onPress;
  UiEvent onRelease;
  UiEvent onClick;

  // Ignored while the button is hidden, disabled or not interactable.
  void Press();
  // `inside`: the pointer is still over the button, so this release clicks.
  void Release(bool inside = true);
  // A quick tap: press, then release inside.
  void Click();
  bool IsPressed() const { return pressed_; }

  void OnDisable() override;

 private:
  bool Usable() const { return interactable && IsActiveAndEnabled(); }
  bool pressed_ = false;
};

}  // namespace ts
