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
  Color emission = Color::Black();
  std::string texture;  // a pattern made in code: "", "checker", "stripes", "asphalt", "grass"...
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
