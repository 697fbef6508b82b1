#pragma once
// A level's surroundings (ground markings, kerbs, buildings, trees, lamps),
// built from its template under its object the first time the object is
// shown, so the many hidden levels a scene holds cost nothing until one of
// them is played.

#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace ts {

class Scenery : public Component {
 public:
  TS_COMPONENT(Scenery)

  Prefab look;

  void OnWake() override;
};

}  // namespace ts
