#pragma once
// The shape a renderer draws, made in code from a few primitives: the size is in
// metres, centred on the object (a cylinder's axis is y; a wheel's is x).

#include "platform/core/vector_math.h"

namespace ts {

enum class MeshShape { Box, Cylinder, Cone, Plane, Sphere, Wheel, RoundedBox, Capsule };

struct Mesh {
  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};
  float rounding = 0;  // RoundedBox corner radius, metres
};

}  // namespace ts
