#pragma once
// Marks an object that moves about the ground (a vehicle, a cone that can be
// knocked over): the renderer draws a soft contact shadow under it. Scenery
// needs none.

#include "platform/core/component.h"

namespace ts {

class GroundShadow : public Component {
 public:
  TS_COMPONENT(GroundShadow)
};

}  // namespace ts
