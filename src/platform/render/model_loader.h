#pragma once
// Reads a model from a glTF 2.0 binary file (.glb): the nodes of its scene
// with their meshes and the materials those use, turned into the engine's
// frame. glTF is right-handed with the front of a model towards +z, so its +x
// is the model's left; the engine's x points right, so x is mirrored (and the
// triangles turned round to face out again). A file that cannot be used gives
// one line naming it and what is wrong, never a crash: too large, not glTF,
// data outside the file, an extension the engine does not read, broken
// indices, anything but triangles.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/model.h"

namespace ts {

struct ModelLoad {
  std::shared_ptr<const Model> model;
  std::string error;  // "FILE: what is wrong" when there is no model
  explicit operator bool() const { return model != nullptr; }
};

class ModelLoader {
 public:
  // Reads `file`, refusing one of more than `mostBytes`.
  static ModelLoad Load(const std::filesystem::path& file, size_t mostBytes);
  // The same from bytes already read; `fileName` names them in the error.
  static ModelLoad Parse(const std::vector<uint8_t>& bytes, const std::string& fileName);
};

}  // namespace ts
