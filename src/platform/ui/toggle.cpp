/*
 * Keeps the switch's state and reports real changes through a copy of the handler list, so
 * handlers may bind more.
 */
#include "platform/ui/toggle.h"

#include "platform/core/scene_object.h"

namespace ts {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on_ == on) return;
  on_ = on;
  if (!notify) return;
  auto handlers = handlers_;
  for (auto& h : handlers)
    if (!h.owned || !h.life.expired()) h.call(on);
}

void Toggle::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  SetIsOn(!on_);
}

}  // namespace ts
