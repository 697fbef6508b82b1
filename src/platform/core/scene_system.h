#pragma once
// A per-scene engine service, such as the physics world. Created on first use
// through Scene::System<T>() and destroyed after every object of its scene.

namespace ts {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // One physics step of scaled time, after the components' OnFixedStep.
  virtual void FixedStep(float /*dt*/) {}
  // After the frame step and the routines, before drawing.
  virtual void AfterFrame() {}
};

}  // namespace ts
