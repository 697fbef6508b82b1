#pragma once
// How a surface looks: a colour, named float properties ("_Intensity") and the
// offset of its main texture. Shared between renderers that use the same one.

#include <map>
#include <memory>
#include <string>

#include "platform/core/vector_math.h"

namespace ts {

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName, Color baseColor = Color::White())
      : name(std::move(materialName)), color(baseColor) {}

  std::string name;
  Color color = Color::White();
  Color emission = Color::Black();  // "facade": the colour of its lit windows
  // A pattern made in code: "", "checker", "stripes", "asphalt", "grass",
  // "facade" (rows of windows; lit ones glow in the emission colour),
  // "tiles" (paving slabs), "ribbed" (sheet metal).
  std::string texture;
  float gloss = 0;  // 0 matt .. 1 a sharp highlight of the sun (paint, glass)
  Vec2 mainTextureOffset{};
  Vec2 mainTextureScale{1, 1};

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }

 private:
  std::map<std::string, float> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Color color = Color::White()) {
  return std::make_shared<Material>(std::move(name), color);
}

}  // namespace ts
