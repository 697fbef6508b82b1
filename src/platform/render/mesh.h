#pragma once
// The shape a renderer draws, made in code from a few primitives: the size is in
// metres, centred on the object (a cylinder's axis is y; a wheel's is x). The
// flat shapes lie on the ground facing up: a plane, a frame (a painted outline
// around a darker fill) and an arrow pointing along +z. A model's mesh brings
// its own triangles (read from a model file) and ignores the size.

#include <compare>
#include <functional>
#include <memory>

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
  Arrow,
  Model
};

struct MeshData;  // mesh_builder.h

// A model's triangles, shared by every renderer that draws them and told
// apart by which data they are, never by what it holds.
struct ModelTriangles {
  std::shared_ptr<const MeshData> data;
  friend bool operator==(const ModelTriangles& a, const ModelTriangles& b) {
    return a.data == b.data;
  }
  friend std::strong_ordering operator<=>(const ModelTriangles& a, const ModelTriangles& b) {
    if (a.data == b.data) return std::strong_ordering::equal;
    return std::less<const MeshData*>{}(a.data.get(), b.data.get()) ? std::strong_ordering::less
                                                                    : std::strong_ordering::greater;
  }
};

struct Mesh {
  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};
  float rounding = 0;      // RoundedBox corner radius, metres
  float border = 0;        // Frame: width of its painted outline, metres
  ModelTriangles model{};  // Model: its triangles
};

// Flat on the ground: drawn after what stands on it, higher layers first.
inline bool IsFlat(MeshShape shape) {
  return shape == MeshShape::Plane || shape == MeshShape::Frame || shape == MeshShape::Arrow;
}

}  // namespace ts
