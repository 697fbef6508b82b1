#pragma once
// A model read from a model file: its nodes, named and in a tree, each with the
// triangles of its own mesh, and the materials they use. Everything is in the
// engine's frame (x right, y up, z forward, metres) and in the model's own
// space: every node's place is already worked into its triangles.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector_math.h"
#include "platform/render/mesh_builder.h"

namespace ts {

struct ModelMaterial {
  std::string name;
  Color color = Color::White();
  Color emission = Color::Black();
  float gloss = 0;
};

// One material's triangles of a node, centred on `centre` (the middle of
// their bounds), so a renderer placed there draws them where they belong.
struct ModelPart {
  int material = -1;  // into Model::materials; -1 when the file gives none
  Vec3 centre{};
  std::shared_ptr<const MeshData> mesh;
};

struct ModelNode {
  std::string name;
  int parent = -1;  // into Model::nodes; -1 at the top of the scene
  Vec3 origin{};    // the node's own origin
  std::vector<ModelPart> parts;
};

// Bounds in the model's space; empty until something is added.
struct ModelBounds {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  bool Empty() const { return lo.x > hi.x; }
  Vec3 Size() const { return Empty() ? Vec3{} : hi - lo; }
  Vec3 Centre() const { return Empty() ? Vec3{} : (lo + hi) * 0.5f; }
  void Add(const ModelPart& part);
  void Add(const ModelBounds& other);
};

struct Model {
  std::vector<ModelNode> nodes;
  std::vector<ModelMaterial> materials;

  // The first node of that name, depth first in file order; -1 when none.
  int Find(std::string_view name) const;
  // Whether `node` is `ancestor` or lies below it.
  bool Within(int node, int ancestor) const;
  size_t Triangles() const;
  const std::string& MaterialName(const ModelPart& part) const;
};

}  // namespace ts
