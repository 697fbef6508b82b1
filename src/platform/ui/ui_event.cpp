#include "platform/ui/ui_event.h"

namespace ts {

void UiEvent::Invoke() const {
  // Copy: a handler may rebind this very event.
  auto entries = entries_;
  for (auto& e : entries)
    if (!e.owned || !e.life.expired()) e.call();
}

}  // namespace ts
