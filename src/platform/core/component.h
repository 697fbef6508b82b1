#pragma once
// A component: one piece of game or engine behaviour on a scene object.
//
// Lifecycle, in this order (every hook runs on the main thread; where each
// falls in a frame: docs/frame_order.md):
//   OnWake      once, when its object is first active in the scene: after the
//               scene's builder has run for objects active at load, at the
//               moment SetActive(true) makes it active, at Spawn, or when the
//               component is added to an active object.
//   OnEnable    right after OnWake, and on every later re-enable (the
//               component's own flag or its object becoming active again).
//   OnStart     once, before its first frame step and before the first fixed
//               step after it was enabled. Every component of a freshly loaded
//               scene wakes before any of them starts.
//   OnFixedStep every physics step (50 Hz of scaled time) while started,
//               enabled and active, before the physics world steps.
//   OnTriggerEnter / OnTriggerStay / OnTriggerLeave
//               after each physics step, to the started, enabled components of
//               both objects involved: enter when a trigger overlap begins, stay
//               every physics step while it lasts (once per overlapping pair of
//               colliders), leave when it ends or either collider leaves the
//               world (none while the scene unloads).
//   OnContact   once, when two solid colliders begin to touch (not every step
//               while they stay in touch), to the same components.
//   OnFrame     every frame while started, enabled and active, after the fixed
//               steps.
//   OnDisable   when the component or its object stops being active, and
//               before OnDestroy.
//   OnDestroy   once, when it (or its object) is destroyed at the end of the
//               frame, or when its scene is unloaded. Only woken components get it.
//
// Deactivating the object stops the component's routines; disabling only the
// component does not. Destroying it also drops its delayed calls.
//
// Changing the scene from a hook. Any hook may create, spawn, destroy,
// re-parent, show and hide objects and add, enable and disable components. The
// scene walks lists of objects and components to call hooks; those lists only
// ever grow while a walk is over them, so no hook is skipped or called twice
// because another hook changed the scene:
//   - CreateObject, AddChild, AddComponent and Spawn add at once, and what they
//     add wakes at once when it is active; not while the scene is being built
//     (it wakes with the rest) or unloaded, nor below an object that is being
//     destroyed (it goes with that object, never woken);
//   - SetActive and SetEnabled take effect at once; the wake, enable and
//     disable hooks they cause run inside the call;
//   - Destroy takes effect at the end of the frame;
//   - SetParent asked for while the scene is walking its objects for wake,
//     enable, disable or destroy hooks (from those hooks and whatever they set
//     off) is kept and applied, in the order asked, when that walk ends; until
//     then Parent() is unchanged. Asked for during an unload it is dropped;
//     an object destroyed meanwhile is not moved. Everywhere else it applies
//     at once. An object is never put below itself: that is refused with a log
//     line.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/vector_math.h"

namespace ts {

class Clock;
class Collider;
class Prefab;
class Scene;
struct Services;
class SceneObject;
class PrefStore;
class AudioSystem;
class DeviceServices;
class InputState;
struct Contact;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  // The game's services (clock, store, audio, device, input, scene loads).
  const Services& GetServices() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool Woken() const { return woken_; }
  bool Started() const { return started_; }

  // Engine hooks; see the order above.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerLeave(Collider&) {}
  virtual void OnContact(const Contact&) {}

  // Its type's name, for scene dumps ("ParkingManager").
  virtual std::string_view TypeName() const { return "Component"; }

  std::weak_ptr<char> LifetimeToken() const { return life_.Watch(); }

 protected:
  // Services of the running game.
  Clock& Time() const;
  PrefStore& Prefs() const;
  AudioSystem& Audio() const;
  DeviceServices& Device() const;
  InputState& Input() const;

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Calls one of this component's own operations after `seconds` of game time.
  template <class T>
  void Invoke(void (T::*method)(), double seconds) {
    T* self = static_cast<T*>(this);
    InvokeCall([self, method] { (self->*method)(); }, seconds);
  }
  void CancelInvokes();
  bool IsInvoking() const;

  SceneObject* FindWithTag(std::string_view tag) const;
  SceneObject* Find(std::string_view name) const;
  SceneObject& Spawn(const Prefab& prefab, Vec3 position, Quat rotation);
  void Destroy(SceneObject& object) const;
  void Destroy(Component& component) const;
  void LoadScene(std::string_view name) const;
  void LoadScene(int buildIndex) const;

 private:
  friend class SceneObject;
  friend class Scene;

  void InvokeCall(std::function<void()> call, double seconds);

  SceneObject* object_ = nullptr;
  Lifetime life_;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool live_ = false;           // OnEnable has run without a matching OnDisable
  bool receivesFrame_ = false;  // overrides OnFrame
  bool receivesFixed_ = false;  // overrides OnFixedStep
  bool queuedForStart_ = false;
  int frameSlot_ = -1;
  int fixedSlot_ = -1;
};

// Gives a component type its name for dumps without repeating it by hand.
#define TS_COMPONENT(Type) \
  std::string_view TypeName() const override { return #Type; }

}  // namespace ts
