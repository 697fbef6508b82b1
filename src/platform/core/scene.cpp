/*
 * Carries a scene's objects and components from creation through waking, starting and stepping to
 * teardown. Objects are owned by roots_ or by their parent's child list, while frameList_ and
 * fixedList_ hold plain pointers to live components that take steps. MakeLive and MakeDormant move
 * components in and out of those lists, and both step loops pass over a component until RunStarts
 * has started it. Destroy only queues; ApplyDestroys does the removal. Two counters guard
 * re-entrancy: walking_ keeps the step lists from being compacted inside a loop, and walks_ holds
 * back re-parenting while wake, enable, disable or destroy hooks run.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/prefab.h"
#include "platform/core/services.h"

namespace ts {

Scene::Scene(const Services& services, std::string name, int buildIndex)
    : services_(services),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      scheduler_(services.clock) {}

Scene::~Scene() {
  // Set first: from here on Destroy and RequestMove do nothing and MakeLive wakes nothing.
  tearingDown_ = true;
  {
    WalkLock walk(*this);
    // By index: an OnDestroy may still create objects in the dying scene.
    // They never wake, and are torn down with the rest.
    for (size_t i = 0; i < roots_.size(); ++i) TearDown(*roots_[i]);
  }
  // Order matters: routines go while their owners still exist, and systems go after the objects,
  // so component destructors run before any system is gone.
  moves_.clear();
  scheduler_.Clear();
  roots_.clear();
  systems_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  // The object sits behind a unique_ptr, so this reference stays good when the owning vector
  // reallocates.
  SceneObject& o = *owned;
  o.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(owned));
  // A fresh object has no components yet, so nothing wakes here.
  o.activeInHierarchy_ = parent ? parent->ActiveForChildren() : true;
  return o;
}

SceneObject& Scene::Spawn(const Prefab& prefab, Vec3 position, Quat rotation, SceneObject* parent) {
  // While building_ is above zero MakeLive returns at once, so the prefab's components are in
  // place and the pose is set before the first OnWake.
  BeginBuild();
  SceneObject& root = CreateObject(prefab.Name(), parent);
  prefab.Build(root);
  root.SetWorldPose(position, rotation);
  // EndBuild is not used because it would walk every root. Inside an outer build nothing wakes
  // here; that is left to whoever ends the outer build.
  --building_;
  if (!Building() && root.ActiveInHierarchy()) {
    WalkLock walk(*this);
    WakeSubtree(root);
  }
  return root;
}

void Scene::EndBuild() {
  --building_;
  if (Building()) return;
  WalkLock walk(*this);
  // Objects already awake before the build are visited too; woken_ and live_ make MakeLive a no-op
  // for them.
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->ActiveInHierarchy()) WakeSubtree(*roots_[i]);
}

void Scene::WakeSubtree(SceneObject& o) {
  // Own components wake before the children. A hook may add components, so the size is read each
  // time, or switch this object off, which ends both loops.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i)
    MakeLive(*o.components_[i]);
  for (size_t i = 0; i < o.children_.size() && o.activeInHierarchy_; ++i)
    if (o.children_[i]->activeInHierarchy_) WakeSubtree(*o.children_[i]);
}

void Scene::MakeLive(Component& c) {
  if (c.destroyed_ || Building() || tearingDown_ || c.object_->dying_) return;
  WalkLock walk(*this);
  if (!c.woken_) {
    // Set before the hook, so a nested MakeLive cannot call OnWake twice.
    c.woken_ = true;
    c.OnWake();
    // OnWake may have destroyed the component or deactivated its object, and then it must not be
    // enabled.
    if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    Register(c);
    if (!c.started_) QueueStart(c);
    c.OnEnable();
  }
}

void Scene::MakeDormant(Component& c) {
  WalkLock walk(*this);
  if (c.live_) {
    // Cleared before OnDisable, so a nested call from the hook finds nothing left to undo.
    c.live_ = false;
    Unregister(c);
    c.OnDisable();
  }
  // Routines belong to the object's life in the scene, not to the flag.
  if (!c.object_->activeInHierarchy_) scheduler_.StopAll(c);
}

void Scene::QueueStart(Component& c) {
  // A component disabled and enabled again before RunStarts keeps its single queue entry.
  if (c.queuedForStart_) return;
  c.queuedForStart_ = true;
  startQueue_.emplace_back(&c);
}

void Scene::Register(Component& c) {
  if (c.receivesFrame_ && c.frameSlot_ < 0) {
    // The slot is the component's index in the list, negative when it is not listed; it lets
    // Unregister clear the entry without a search.
    c.frameSlot_ = static_cast<int>(frameList_.size());
    frameList_.push_back(&c);
  }
  if (c.receivesFixed_ && c.fixedSlot_ < 0) {
    c.fixedSlot_ = static_cast<int>(fixedList_.size());
    fixedList_.push_back(&c);
  }
}

void Scene::Unregister(Component& c) {
  if (c.frameSlot_ >= 0) {
    // Nulled, not erased: erasing would shift later components down under a running loop, which
    // would then skip one.
    frameList_[c.frameSlot_] = nullptr;
    c.frameSlot_ = -1;
    ++holes_;
  }
  if (c.fixedSlot_ >= 0) {
    fixedList_[c.fixedSlot_] = nullptr;
    c.fixedSlot_ = -1;
    ++holes_;
  }
  if (walking_ == 0) CompactLists();
}

void Scene::CompactLists() {
  if (holes_ == 0) return;
  // Closes the gaps in place, keeps the order and rewrites each slot: [A, null, B, null, C]
  // becomes [A, B, C] with slots 0, 1 and 2.
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[w] = list[r];
      list[w]->*slot = static_cast<int>(w);
      ++w;
    }
    list.resize(w);
  };
  compact(frameList_, &Component::frameSlot_);
  compact(fixedList_, &Component::fixedSlot_);
  holes_ = 0;
}

void Scene::RunStarts() {
  while (!startQueue_.empty()) {
    std::vector<Handle<Component>> batch;
    // Swapping leaves startQueue_ free to grow while hooks run; what an OnStart enables is started
    // by the next turn of the outer loop, within the same call.
    batch.swap(startQueue_);
    for (auto& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      // Cleared even when the component is not started now, so one that was disabled meanwhile can
      // be queued again when it is next enabled.
      c->queuedForStart_ = false;
      if (c->live_ && !c->started_ && !c->destroyed_) {
        c->started_ = true;
        c->OnStart();
      }
    }
  }
}

void Scene::RunFixedStep(float dt) {
  ++walking_;
  // The count is taken once, so a component registered during this step waits for the next one.
  const size_t n = fixedList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedList_[i];
    if (c && c->started_) c->OnFixedStep();
  }
  --walking_;
  CompactLists();
  // By index, since a step may create a further system through System<T>() and reallocate the
  // vector.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
}

// The engine's hottest loop. Its speed moved by a quarter with where unrelated
// code happened to place it (bench/frame_bench); starting it on a cache line
// keeps the fast placement.
[[gnu::aligned(64)]] void Scene::RunFrame() {
  ++walking_;
  // Fixed for this frame: components enabled by a frame step are appended past n and get their
  // first OnFrame in a later frame.
  const size_t n = frameList_.size();
  Component* const* list = frameList_.data();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_) c->OnFrame();
    list = frameList_.data();  // a frame step may have enabled more components
  }
  --walking_;
  CompactLists();
}

void Scene::RunAfterFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFrame();
}

void Scene::Destroy(SceneObject& object) {
  if (object.pendingDestroy_ || tearingDown_) return;
  // The object stays in place and active until ApplyDestroys; the flag drops repeated requests and
  // stops RefreshActive from activating it again.
  object.pendingDestroy_ = true;
  destroyObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_ || tearingDown_) return;
  // A repeated request adds a second handle, which ApplyDestroys finds empty once the first has
  // erased the component.
  destroyComponents_.emplace_back(&component);
}

void Scene::TearDown(Component& c) {
  if (c.destroyed_) return;
  WalkLock walk(*this);
  if (c.live_) {
    c.live_ = false;
    Unregister(c);
    c.OnDisable();
  }
  scheduler_.StopAll(c);
  scheduler_.CancelDelayed(c);
  // Marked before the hook, so a nested TearDown returns at once. A component that never woke gets
  // no OnDestroy.
  c.destroyed_ = true;
  if (c.woken_) c.OnDestroy();
}

void Scene::TearDown(SceneObject& o) {
  WalkLock walk(*this);
  // Nothing wakes in here any more: what a hook adds below a dying object
  // goes with it.
  o.dying_ = true;
  // The whole object is disabled before its children are touched, and its components are destroyed
  // after them. For parent P and child C the hooks run: P OnDisable, C OnDisable, C OnDestroy, P
  // OnDestroy.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.live_) {
      c.live_ = false;
      Unregister(c);
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) TearDown(*o.children_[i]);
  for (size_t i = 0; i < o.components_.size(); ++i) TearDown(*o.components_[i]);
  o.activeInHierarchy_ = false;
}

void Scene::ApplyDestroys() {
  // Hooks may ask for further destroys; these land in the emptied queues and are handled by
  // another turn, before this call returns.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Re-parenting asked for by the hooks below waits for the whole batch.
    WalkLock walk(*this);
    std::vector<Handle<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c) continue;
      TearDown(*c);
      // Erasing frees the component, so it comes after the hooks have run.
      auto& list = c->object_->components_;
      std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
    std::vector<Handle<SceneObject>> objs;
    objs.swap(destroyObjects_);
    for (auto& h : objs) {
      SceneObject* o = h.Get();
      if (!o) continue;  // already gone with a destroyed parent
      TearDown(*o);
      auto& from = o->parent_ ? o->parent_->children_ : roots_;
      std::erase_if(from, [&](auto& p) { return p.get() == o; });
    }
  }
}

void Scene::RequestMove(SceneObject& object, SceneObject* parent) {
  if (tearingDown_) return;
  if (walks_ > 0) {
    // Handles, because either object may be gone before the walk ends. toRoot tells a wanted null
    // parent from one that has since vanished.
    moves_.push_back({Handle<SceneObject>(object), Handle<SceneObject>(parent), parent == nullptr});
    return;
  }
  object.MoveUnder(parent);
}

void Scene::ApplyMoves() {
  if (applyingMoves_ || tearingDown_) return;
  // MoveUnder can open and close a WalkLock of its own, whose end calls back into here; the flag
  // turns that nested call away.
  applyingMoves_ = true;
  // In the order asked; moves asked for by the hooks these set off join the end.
  for (size_t i = 0; i < moves_.size(); ++i) {
    // Copied, because a hook set off by the move may append to moves_ and reallocate it.
    Move m = moves_[i];
    SceneObject* o = m.object.Get();
    SceneObject* p = m.parent.Get();
    if (o && (p || m.toRoot)) o->MoveUnder(p);  // gone meanwhile: nothing to move
  }
  moves_.clear();
  applyingMoves_ = false;
}

namespace {
// Depth first, an object before its children. An inactive object cuts off its whole subtree, which
// cannot be active either.
template <class Pred>
SceneObject* FindFirst(const std::vector<std::unique_ptr<SceneObject>>& list, Pred& pred) {
  for (auto& o : list) {
    if (!o->ActiveInHierarchy()) continue;
    if (pred(*o)) return o.get();
    if (SceneObject* f = FindFirst(o->Children(), pred)) return f;
  }
  return nullptr;
}
template <class Pred>
void FindEvery(const std::vector<std::unique_ptr<SceneObject>>& list, Pred& pred,
               std::vector<SceneObject*>& out) {
  for (auto& o : list) {
    if (!o->ActiveInHierarchy()) continue;
    if (pred(*o)) out.push_back(o.get());
    FindEvery(o->Children(), pred, out);
  }
}
}  // namespace

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    // FindPath pays no heed to active state, so its result is filtered here.
    SceneObject* o = FindPath(nameOrPath);
    return o && o->ActiveInHierarchy() ? o : nullptr;
  }
  auto pred = [&](const SceneObject& o) { return o.Name() == nameOrPath; };
  return FindFirst(roots_, pred);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  auto pred = [&](const SceneObject& o) { return o.Tag() == tag && !o.PendingDestroy(); };
  return FindFirst(roots_, pred);
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto pred = [&](const SceneObject& o) { return o.Tag() == tag && !o.PendingDestroy(); };
  FindEvery(roots_, pred, out);
  return out;
}

SceneObject* Scene::FindPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "/Canvas/Controls/Accelerator" gives first "Canvas" and rest "Controls/Accelerator".
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Roots may share a name: when the rest is not found below one, the next is tried.
  for (auto& r : roots_)
    if (r->Name() == first) {
      if (rest.empty()) return r.get();
      if (SceneObject* o = r->FindChild(rest)) return o;
    }
  return nullptr;
}

}  // namespace ts
