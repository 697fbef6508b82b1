#pragma once
// One loaded scene: its objects, its per-scene systems, and the scheduler of its
// routines and delayed calls. What a hook may change while the scene walks its
// objects, and when it takes effect, is stated in component.h.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene_system.h"
#include "platform/core/scheduler.h"

namespace ts {

struct Services;
class Prefab;

class Scene {
 public:
  Scene(const Services& services, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  const Services& GetServices() const { return services_; }
  Scheduler& GetScheduler() { return scheduler_; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Builds a copy of `prefab` at the given world pose; its components wake now.
  SceneObject& Spawn(const Prefab& prefab, Vec3 position, Quat rotation,
                     SceneObject* parent = nullptr);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  // Active objects only, like a player would see them.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // "/Canvas/Controls/Accelerator", inactive objects included.
  SceneObject* FindPath(std::string_view path) const;
  template <class T>
  T* FindComponent() const {
    for (auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
  }

  template <class T>
  T& System() {
    if (T* t = FindSystem<T>()) return *t;
    auto owned = std::make_unique<T>(*this);
    T& t = *owned;
    systems_.push_back(std::move(owned));
    return t;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Frame loop phases, called by the engine.
  void BeginBuild() { ++building_; }
  void EndBuild();
  void RunStarts();
  void RunFixedStep(float dt);
  void RunFrame();
  void RunAfterFrame();
  void ApplyDestroys();

  size_t FrameReceiverCount() const { return frameList_.size(); }
  // True while the scene is being destroyed (its objects leave one by one).
  bool Unloading() const { return tearingDown_; }

 private:
  friend class SceneObject;
  friend class Component;

  // Held while the scene walks its objects' lists and calls wake, enable,
  // disable or destroy hooks. Re-parenting asked for meanwhile is kept and
  // applied when the outermost walk ends, so the lists being walked only grow.
  class WalkLock {
   public:
    explicit WalkLock(Scene& scene) : scene_(scene) { ++scene_.walks_; }
    ~WalkLock() {
      if (--scene_.walks_ == 0 && !scene_.moves_.empty()) scene_.ApplyMoves();
    }
    WalkLock(const WalkLock&) = delete;
    WalkLock& operator=(const WalkLock&) = delete;

   private:
    Scene& scene_;
  };
  struct Move {
    Handle<SceneObject> object;
    Handle<SceneObject> parent;  // empty with toRoot: a root of the scene
    bool toRoot = false;
  };

  bool Building() const { return building_ > 0; }
  void RequestMove(SceneObject& object, SceneObject* parent);
  void ApplyMoves();
  void WakeSubtree(SceneObject& object);
  void MakeLive(Component& c);
  void MakeDormant(Component& c);
  void QueueStart(Component& c);
  void Register(Component& c);
  void Unregister(Component& c);
  void TearDown(SceneObject& object);
  void TearDown(Component& c);
  void CompactLists();

  const Services& services_;
  std::string name_;
  int buildIndex_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> frameList_;
  std::vector<Component*> fixedList_;
  size_t holes_ = 0;
  int walking_ = 0;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<SceneObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<Move> moves_;
  int walks_ = 0;
  int building_ = 0;
  bool applyingMoves_ = false;
  bool tearingDown_ = false;
};

}  // namespace ts
