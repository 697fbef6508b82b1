#pragma once
// A template of scene objects: a name and the code that builds one copy of it
// under a fresh root. Every Spawn builds a new, independent copy.

#include <functional>
#include <string>

namespace ts {

class SceneObject;

class Prefab {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& Name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  void Build(SceneObject& root) const {
    if (build_) build_(root);
  }

 private:
  std::string name_;
  Builder build_;
};

}  // namespace ts
