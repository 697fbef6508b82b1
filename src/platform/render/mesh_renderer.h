#pragma once
// Draws a mesh with a material at its object's pose.

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace ts {

class MeshRenderer : public Component {
 public:
  TS_COMPONENT(MeshRenderer)

  Mesh mesh;
  MaterialRef material = MakeMaterial("default");
  bool castShadow = true;
  // Drawn without lighting (markings, glowing lamps).
  bool unlit = false;

  // The renderer's own material, made unique on first use so changing it does
  // not repaint every object that shared it.
  Material& OwnMaterial() {
    if (!ownMaterial_) {
      material = std::make_shared<Material>(*material);
      ownMaterial_ = true;
    }
    return *material;
  }
  void SetMaterial(MaterialRef m) {
    material = std::move(m);
    ownMaterial_ = false;
  }

 private:
  bool ownMaterial_ = false;
};

}  // namespace ts
