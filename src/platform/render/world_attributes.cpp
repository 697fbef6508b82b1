/*
 * Ties the shader's input declarations and the GL attribute pointers to the same location
 * constants, so that the two agree. VertexInputs writes the declarations into the shader source.
 * The other functions change the vertex array bound at the time, and the pointers also take the
 * array buffer bound then, so a caller binds both first.
 */
#include "platform/render/world_attributes.h"

#include <GLES3/gl3.h>

#include "platform/render/mesh_builder.h"

namespace ts::world_attributes {

namespace {
// While a buffer is bound, GL takes the pointer argument as a byte offset into it.
void Point(unsigned location, int size, GLsizei stride, size_t offset) {
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offset));
}
}  // namespace

std::string VertexInputs() {
  struct Input {
    unsigned location;
    const char* declaration;
  } const inputs[] = {{kPosition, "vec3 aPos"},
                      {kNormal, "vec3 aNormal"},
                      {kUv, "vec2 aUv"},
                      {kTint, "float aTint"},
                      {kModel, "vec4 iModel0"},
                      {kModel + 1, "vec4 iModel1"},
                      {kModel + 2, "vec4 iModel2"},
                      {kModel + 3, "vec4 iModel3"},
                      {kColor, "vec4 iColor"},
                      {kProbeColor, "vec3 iProbeColor"},
                      {kProbeDirection, "vec3 iProbeDir"}};
  std::string text = "\n";
  for (const Input& in : inputs)
    text += "layout(location = " + std::to_string(in.location) + ") in " + in.declaration + ";\n";
  return text;
}

void PointMeshVertices() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  for (unsigned a : {kPosition, kNormal, kUv, kTint}) glEnableVertexAttribArray(a);
  Point(kPosition, 3, stride, offsetof(MeshVertex, position));
  Point(kNormal, 3, stride, offsetof(MeshVertex, normal));
  Point(kUv, 2, stride, offsetof(MeshVertex, uv));
  Point(kTint, 1, stride, offsetof(MeshVertex, tint));
}

void EnableInstances() {
  // Relies on the locations from kModel to kProbeDirection having no gap.
  for (unsigned a = kModel; a <= kProbeDirection; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
}

void PointInstances(size_t first) {
  const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
  // Moving the pointers picks the first instance, as OpenGL ES 3.0 has no draw call that takes
  // one. An instance is 104 bytes, so first = 10 starts at byte 1040 and its colour at 1104.
  const size_t base = first * kInstanceFloats * sizeof(float);
  for (unsigned column = 0; column < 4; ++column)
    Point(kModel + column, 4, stride, base + column * 4 * sizeof(float));
  Point(kColor, 4, stride, base + 16 * sizeof(float));
  Point(kProbeColor, 3, stride, base + 20 * sizeof(float));
  Point(kProbeDirection, 3, stride, base + 23 * sizeof(float));
}

}  // namespace ts::world_attributes
