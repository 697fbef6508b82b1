#pragma once
// A node of the scene: name, tag, its own active flag, a parent and children, a
// local transform and components. It is active in the scene when it and all its
// ancestors are active; "show" and "hide" are SetActive(true/false).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/vector_math.h"

namespace ts {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene& GetScene() const { return scene_; }
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  SceneObject& AddChild(std::string name);
  // Moves this object under `parent` (nullptr: a root), keeping its local pose.
  // Asked for from a wake, enable, disable or destroy hook, it waits until the
  // scene's walk is over (component.h). Under itself or one of its own
  // descendants, or under an object of another scene, it is refused with a
  // log line.
  void SetParent(SceneObject* parent);
  // "a/b/c" below this object, by names; inactive objects included.
  SceneObject* FindChild(std::string_view path) const;
  // "/Root/Child/Leaf" from the scene's root.
  std::string Path() const;

  // Transform, local to the parent.
  Vec3 LocalPosition() const { return position_; }
  Quat LocalRotation() const { return rotation_; }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  Vec3 WorldPosition() const;
  Quat WorldRotation() const;
  Vec3 WorldScale() const;
  void SetWorldPosition(Vec3 p);
  void SetWorldRotation(Quat r);
  void SetWorldPose(Vec3 p, Quat r);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 Forward() const { return WorldRotation().Rotate({0, 0, 1}); }
  Vec3 Right() const { return WorldRotation().Rotate({1, 0, 0}); }
  Vec3 Up() const { return WorldRotation().Rotate({0, 1, 0}); }
  // Changes whenever this object's world pose may have changed (its own or an
  // ancestor's transform was set), so physics can skip untouched objects.
  uint64_t PoseVersion() const {
    uint64_t v = poseVersion_;
    for (const SceneObject* p = parent_; p; p = p->parent_) v += p->poseVersion_;
    return v;
  }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    owned->receivesFrame_ = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
    owned->receivesFixed_ = !std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>;
    Attach(std::move(owned));
    return c;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  std::weak_ptr<char> LifetimeToken() const { return life_.Watch(); }
  bool PendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void MoveUnder(SceneObject* parent);
  // What this object's children count as their parent's state.
  bool ActiveForChildren() const { return activeInHierarchy_ && !dying_; }
  void TouchPose();

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool dying_ = false;  // being torn down: it and what is added below it never wake again
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_{};
  Quat rotation_{};
  Vec3 scale_{1, 1, 1};
  uint64_t poseVersion_ = 0;
  Lifetime life_;
};

}  // namespace ts
