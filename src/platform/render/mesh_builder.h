#pragma once
// Makes the triangles of every mesh shape the game draws, in code (a model's
// mesh hands over the triangles read from its file): vertices carry position, normal, uv and a tint
// (a wheel's tyre is dark whatever its rim's material says). Curved shapes take few segments, and
// fewer still in their coarse form: a software renderer pays for every triangle, however small on
// screen.

#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"

namespace ts {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  float tint = 1;  // multiplies the material colour
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 halfExtents{};  // local bounding box, centred on the object
  float radius = 0;    // bounding sphere around the centre
};

class MeshBuilder {
 public:
  // The fill inside a frame, against its outline's 1.
  static constexpr float kFrameFillTint = 0.42f;

  // `coarse`: fewer segments round curved shapes, for what is small on screen;
  // a plane in one quad rather than a grid of cells.
  static MeshData Build(const Mesh& mesh, bool coarse = false);
  // Whether a shape has a coarse form at all.
  static bool HasCoarse(MeshShape shape);

 private:
  static void AddBox(MeshData& d, Vec3 half);
  static void AddRounded(MeshData& d, Vec3 half, Vec3 inner, int segments);
  static void AddCylinder(MeshData& d, float rx, float rz, float halfHeight, float topScale,
                          int segments);
  static void AddSphere(MeshData& d, Vec3 radii, int rings, int segments);
  static void AddWheel(MeshData& d, Vec3 size, int segments);
  static void AddFrame(MeshData& d, Vec3 half, float border);
  static void AddArrow(MeshData& d, Vec3 half);
  static void Finish(MeshData& d);
};

}  // namespace ts
