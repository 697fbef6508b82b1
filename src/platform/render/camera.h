#pragma once
// A view of the scene. The enabled camera (the component's own flag) is drawn;
// with several enabled, the highest depth wins.

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

class Camera : public Component {
 public:
  TS_COMPONENT(Camera)

  float fieldOfView = 60;  // vertical, degrees
  float aspect = 16.0f / 9.0f;
  float nearPlane = 0.1f;
  float farPlane = 500;
  int depth = 0;
  Color clearColor{0.53f, 0.75f, 0.95f, 1};
};

}  // namespace ts
