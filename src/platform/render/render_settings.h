#pragma once
// The look of a scene's world: ambient light (dark at night), sky, fog and the
// dark blobs under moving bodies. A scene without one gets the daytime defaults.

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

class RenderSettings : public Component {
 public:
  TS_COMPONENT(RenderSettings)

  Color ambient{0.42f, 0.44f, 0.48f, 1};
  // Used instead of the camera's clear colour when set (alpha above 0).
  Color sky{0, 0, 0, 0};
  bool fog = false;
  Color fogColor{0.6f, 0.7f, 0.8f, 1};
  float fogStart = 60;  // metres from the camera
  float fogEnd = 250;
  // Soft dark patch under every dynamic rigid body; 0 turns it off.
  float shadowStrength = 0.55f;
};

}  // namespace ts
