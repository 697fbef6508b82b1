#pragma once
// The part of the world a camera sees, to skip drawing what is off screen.

#include "platform/render/mat4.h"

namespace ts {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the sphere is wholly outside.
  bool SphereVisible(Vec3 centre, float radius) const;

 private:
  float planes_[6][4];
};

}  // namespace ts
