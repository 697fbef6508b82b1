#pragma once
// A light: the sun (directional along its object's forward), or a lamp that
// shines around its position (point) or in a cone along its forward (spot).

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

enum class LightKind { Directional, Point, Spot };

class Light : public Component {
 public:
  TS_COMPONENT(Light)

  LightKind kind = LightKind::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // metres, point and spot
  float spotAngle = 60;  // degrees, spot
  // A lamp that never moves or switches (a street lamp, a floodlight): its
  // light is worked out once into the ground under it and sampled at the
  // place of everything else, not per pixel every frame. Lamps that move or
  // switch (a vehicle's, a spot light a button turns on) leave it false.
  bool baked = false;
};

}  // namespace ts
