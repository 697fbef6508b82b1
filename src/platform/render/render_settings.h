#pragma once
// The look of a scene's world: ambient light (dark at night), sky, fog, the
// dark blobs under moving bodies and the drawing quality. A scene without one
// gets the daytime defaults and the automatic quality.

#include "platform/core/component.h"
#include "platform/core/vector_math.h"
#include "platform/render/render_quality.h"

namespace ts {

class RenderSettings : public Component {
 public:
  TS_COMPONENT(RenderSettings)

  Color ambient{0.42f, 0.44f, 0.48f, 1};
  // Used instead of the camera's clear colour when set (alpha above 0): the
  // colour at the horizon.
  Color sky{0, 0, 0, 0};
  // With `sky` set and this too, the sky is drawn as a gradient from the
  // horizon up to this colour overhead, with the sun's (or the moon's) disc
  // where the strongest directional light comes from.
  Color skyTop{0, 0, 0, 0};
  bool stars = false;
  bool fog = false;
  Color fogColor{0.6f, 0.7f, 0.8f, 1};
  float fogStart = 60;  // metres from the camera
  float fogEnd = 250;
  // Soft dark patch under every dynamic rigid body; 0 turns it off.
  float shadowStrength = 0.55f;
  // kAutoQuality, or a level of kRenderQualities to draw at whatever the frame time.
  int quality = kAutoQuality;
  // The level the window draws at now (the automatic choice, or `quality`);
  // the best where nothing draws.
  int qualityInUse = 0;
};

}  // namespace ts
