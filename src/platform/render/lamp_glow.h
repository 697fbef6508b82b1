#pragma once
// A lamp's glass on a vehicle: it glows while the lamp's light shines (the
// headlights at night) and is plain glass while the light is off.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace ts {

class LampGlow : public Component {
 public:
  TS_COMPONENT(LampGlow)

  Handle<Light> light;
  MaterialRef glass;  // may be shared by both lamps of a pair
  Color glow = Color::White();

  bool Lit() const;
  void OnFrame() override;
};

}  // namespace ts
