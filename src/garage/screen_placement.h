#pragma once
// Puts screen elements in other places once it wakes: on the interface of one
// screen layout (shown only for that layout) it moves the elements that layout
// wants elsewhere, such as the coin line under the health stars in portrait.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/vector_math.h"
#include "platform/ui/ui_rect.h"

namespace ts {

class ScreenPlacement : public Component {
 public:
  TS_COMPONENT(ScreenPlacement)

  struct Place {
    Handle<UiRect> element;
    Vec2 anchor, centre, size;
  };
  std::vector<Place> places;

  void OnWake() override;
};

}  // namespace ts
