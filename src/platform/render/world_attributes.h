#pragma once
// Where the world shader reads its inputs: the attribute locations its
// sources declare and the layout of the buffers the renderer fills, a mesh's
// vertices (MeshVertex) and one instance after another. Written down once, for
// the shader, the renderer and any program that draws with the same inputs
// (the render benchmark's bare baseline). Needs a current GL context.

#include <cstddef>
#include <string>

namespace ts::world_attributes {

inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kTint = 3;
inline constexpr unsigned kModel = 4;  // four columns, 4 to 7
inline constexpr unsigned kColor = 8;
inline constexpr unsigned kProbeColor = 9;  // the baked lamps' probe
inline constexpr unsigned kProbeDirection = 10;
// An instance: its model matrix (16, by columns), colour (4), probe colour (3)
// and probe direction (3).
inline constexpr int kInstanceFloats = 26;

// The declarations of those inputs in a vertex shader's source (GLSL ES 3.0):
// aPos, aNormal, aUv, aTint, iModel0 to iModel3, iColor, iProbeColor, iProbeDir.
std::string VertexInputs();

// The vertex attributes, from the array buffer bound now (of MeshVertex).
void PointMeshVertices();
// The instance attributes switched on, one step per instance.
void EnableInstances();
// The instance attributes, from the array buffer bound now, starting at
// instance `first`.
void PointInstances(size_t first);

}  // namespace ts::world_attributes
