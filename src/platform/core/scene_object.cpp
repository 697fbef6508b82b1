/*
 * Keeps the object tree consistent: which objects are active, who owns whom, and where each stands
 * in the world. SetActive and MoveUnder both end in RefreshActive, which pushes the effective
 * state down the subtree and has the scene wake or quiet the components. Only local transforms are
 * stored; world values are worked out through the parent chain on each call, and the world setters
 * convert back to local ones. Hooks can re-enter this code, so state is written before they are
 * called and checked again afterwards.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <atomic>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace ts {
namespace {
// One counter for every pose change in the process: a version read from it is
// unique, so a sum along the parent chain changes whenever any link changes.
uint64_t NextPoseVersion() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children first, then components: a component's destructor may still look at
  // its object, never at children that are already gone.
  children_.clear();
  components_.clear();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes; the object appears once the parent does.
  RefreshActive(parent_ ? parent_->ActiveForChildren() : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !pendingDestroy_ && !dying_;
  // An unchanged effective state ends the descent, since nothing below can differ on this account.
  if (now == activeInHierarchy_) return;
  Scene::WalkLock walk(scene_);
  // Written before any hook runs, so hooks and nested calls see the new state.
  activeInHierarchy_ = now;
  // By index, stopping as soon as a hook has changed our state again (the
  // nested call has then done the rest).
  if (now) {
    // During a build only the flags spread; the components are woken when the build ends.
    if (!scene_.Building()) {
      for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        scene_.MakeLive(*components_[i]);
    }
  } else {
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i)
      scene_.MakeDormant(*components_[i]);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_ != now) break;
    children_[i]->RefreshActive(ActiveForChildren());
  }
}

SceneObject& SceneObject::AddChild(std::string name) {
  return scene_.CreateObject(std::move(name), this);
}

void SceneObject::SetParent(SceneObject* parent) { scene_.RequestMove(*this, parent); }

void SceneObject::MoveUnder(SceneObject* parent) {
  if (parent == parent_) return;
  if (parent && &parent->scene_ != &scene_) {
    Log::Write("cannot move " + Path() + " under " + parent->Path() + " of another scene");
    return;
  }
  // Climbs from the new parent to its root. Meeting this object there means the move would make it
  // its own ancestor and cut the subtree off from the scene.
  for (const SceneObject* a = parent; a; a = a->parent_)
    if (a == this) {
      Log::Write("cannot move " + Path() + " under " + parent->Path() +
                 ": an object cannot go below itself");
      return;
    }
  std::unique_ptr<SceneObject> self;
  auto& from = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out before the slot is erased; erasing a slot that still held it would
  // delete this object.
  self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : scene_.roots_).push_back(std::move(self));
  // The local pose is kept, so the world pose may differ under the new parent.
  TouchPose();
  RefreshActive(parent ? parent->ActiveForChildren() : true);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b", and an empty path yields this object
    // itself.
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    // The first child of that name is taken for good; a later sibling with the same name is not
    // tried if the rest fails.
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
  std::string path = parent_ ? parent_->Path() : std::string();
  return path + "/" + name_;
}

// Descendants need no visit, because PoseVersion adds up the versions along the parent chain.
void SceneObject::TouchPose() { poseVersion_ = NextPoseVersion(); }

void SceneObject::SetLocalPosition(Vec3 p) {
  position_ = p;
  TouchPose();
}
void SceneObject::SetLocalRotation(Quat r) {
  // Normalised on entry, so rounding from chained products does not build up in the stored
  // rotation.
  rotation_ = r.Normalized();
  TouchPose();
}
void SceneObject::SetLocalScale(Vec3 s) {
  scale_ = s;
  TouchPose();
}

Quat SceneObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() * rotation_ : rotation_;
}

Vec3 SceneObject::WorldScale() const {
  return parent_ ? Scale(parent_->WorldScale(), scale_) : scale_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then move, then the same through each ancestor. With position x 10, scale
  // 2 and no rotation, local x 3 becomes 16.
  Vec3 p = position_ + rotation_.Rotate(Scale(scale_, local));
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 SceneObject::WorldPosition() const {
  return parent_ ? parent_->TransformPoint(position_) : position_;
}

void SceneObject::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // Undoes the parent's transform in reverse: move, rotation, then scale. For an unrotated parent
  // at x 10 with scale 2, world x 16 gives 6, then local 3.
  Vec3 rel = parent_->WorldRotation().Inverse().Rotate(p - parent_->WorldPosition());
  Vec3 s = parent_->WorldScale();
  // An axis with zero scale gets 0 instead of a division by zero.
  SetLocalPosition(
      {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0});
}

void SceneObject::SetWorldRotation(Quat r) {
  // Chosen so that the parent's rotation times the local one gives r again.
  SetLocalRotation(parent_ ? parent_->WorldRotation().Inverse() * r : r);
}

void SceneObject::SetWorldPose(Vec3 p, Quat r) {
  SetWorldPosition(p);
  SetWorldRotation(r);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before MakeLive, which reads object_ and may run hooks that use it.
  c.object_ = this;
  components_.push_back(std::move(component));
  // Otherwise the component waits for RefreshActive or the end of the build to wake it.
  if (activeInHierarchy_ && !scene_.Building()) scene_.MakeLive(c);
}

}  // namespace ts
