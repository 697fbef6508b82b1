#include "platform/ui/button.h"

namespace ts {

void Button::Press() {
  if (!Usable() || pressed_) return;
  pressed_ = true;
  onPress.Invoke();
}

void Button::Release(bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  if (!Usable()) return;
  onRelease.Invoke();
  if (inside && Usable()) onClick.Invoke();
}

void Button::Click() {
  Press();
  Release(true);
}

void Button::OnDisable() {
  // A button hidden while held lets go silently, so it is not stuck down when
  // it shows again.
  pressed_ = false;
}

}  // namespace ts
