#pragma once
// The shape a renderer draws, made in code from a few primitives: the size is in
// metres, centred on the object (a cylinder's axis is y; a wheel's is x). The
// flat shapes lie on the ground facing up: a plane, a frame (a painted outline
// around a darker fill) and an arrow pointing along +z.

#include "platform/core/vector_math.h"

namespace ts {

enum class MeshShape {
  Box,
  Cylinder,
  Cone,
  Plane,
  Sphere,
  Wheel,
  RoundedBox,
  Capsule,
  Frame,
  Arrow
};

struct Mesh {
  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};
  float rounding = 0;  // RoundedBox corner radius, metres
  float border = 0;    // Frame: width of its painted outline, metres
};

// Flat on the ground: drawn after what stands on it, higher layers first.
inline bool IsFlat(MeshShape shape) {
  return shape == MeshShape::Plane || shape == MeshShape::Frame || shape == MeshShape::Arrow;
}

}  // namespace ts
