/*
 * Answers questions about a model already read: the box round its parts, where a named node is,
 * whether one node hangs below another, how many triangles there are and what a part's material is
 * called. A part joins the bounds by becoming a box, which is then merged corner by corner. Nodes
 * and materials refer to each other by index, with a negative index for none.
 */
#include "platform/render/model.h"

#include <algorithm>

namespace ts {

void ModelBounds::Add(const ModelPart& part) {
  // A part without vertices has no extent, and would otherwise stretch the bounds to its centre.
  if (!part.mesh || part.mesh->vertices.empty()) return;
  const Vec3 h = part.mesh->halfExtents;
  Add(ModelBounds{part.centre - h, part.centre + h});
}

void ModelBounds::Add(const ModelBounds& o) {
  if (o.Empty()) return;
  lo = {std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y), std::min(lo.z, o.lo.z)};
  hi = {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y), std::max(hi.z, o.hi.z)};
}

int Model::Find(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Model::Within(int node, int ancestor) const {
  // A parent chain longer than the node list would be a loop; the loader
  // never makes one, and this stops regardless.
  for (size_t steps = 0; node >= 0 && steps <= nodes.size(); ++steps) {
    if (node == ancestor) return true;
    node = nodes[static_cast<size_t>(node)].parent;
  }
  return false;
}

size_t Model::Triangles() const {
  size_t n = 0;
  for (const ModelNode& node : nodes)
    for (const ModelPart& part : node.parts)
      if (part.mesh) n += part.mesh->indices.size() / 3;
  return n;
}

const std::string& Model::MaterialName(const ModelPart& part) const {
  // Static, so the reference returned for a part without a valid material outlives the call.
  static const std::string none;
  if (part.material < 0 || static_cast<size_t>(part.material) >= materials.size()) return none;
  return materials[static_cast<size_t>(part.material)].name;
}

}  // namespace ts
