/*
 * Forwards a component's requests to the scene its object belongs to, and to the services that
 * scene carries. The path runs through object_, which starts out null, so a component's
 * constructor must not use these helpers. Routines and delayed calls go to the scene's scheduler
 * with this component named as their owner.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/services.h"

namespace ts {

Component::~Component() = default;

Scene& Component::GetScene() const { return object_->GetScene(); }
const Services& Component::GetServices() const { return GetScene().GetServices(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before waking or after destruction only the flag changes, and the scene is not told.
  if (!woken_ || destroyed_) return;
  if (enabled)
    GetScene().MakeLive(*this);
  else if (live_)
    GetScene().MakeDormant(*this);
}

// Can be asked of a component not yet attached to an object: object_ is tested before it is used,
// and the answer is false.
bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

Clock& Component::Time() const { return GetServices().clock; }
PrefStore& Component::Prefs() const { return GetServices().prefs; }
AudioSystem& Component::Audio() const { return GetServices().audio; }
DeviceServices& Component::Device() const { return GetServices().device; }
InputState& Component::Input() const { return GetServices().input; }

RoutineId Component::StartRoutine(Routine routine) {
  return GetScene().GetScheduler().Start(*this, std::move(routine));
}
// Goes by the id alone, while StopAllRoutines names this component as the owner.
void Component::StopRoutine(RoutineId id) { GetScene().GetScheduler().Stop(id); }
void Component::StopAllRoutines() { GetScene().GetScheduler().StopAll(*this); }
bool Component::IsRoutineRunning(RoutineId id) const {
  return GetScene().GetScheduler().IsRunning(id);
}

void Component::InvokeCall(std::function<void()> call, double seconds) {
  GetScene().GetScheduler().AddDelayed(*this, seconds, std::move(call));
}
// Drops this component's delayed calls together; InvokeCall hands back no id to pick out a single
// one.
void Component::CancelInvokes() { GetScene().GetScheduler().CancelDelayed(*this); }
bool Component::IsInvoking() const { return GetScene().GetScheduler().HasDelayed(*this); }

SceneObject* Component::FindWithTag(std::string_view tag) const {
  return GetScene().FindWithTag(tag);
}
SceneObject* Component::Find(std::string_view name) const { return GetScene().Find(name); }
SceneObject& Component::Spawn(const Prefab& prefab, Vec3 position, Quat rotation) {
  return GetScene().Spawn(prefab, position, rotation);
}
void Component::Destroy(SceneObject& object) const { GetScene().Destroy(object); }
void Component::Destroy(Component& component) const { GetScene().Destroy(component); }
void Component::LoadScene(std::string_view name) const { GetServices().loader.LoadScene(name); }
void Component::LoadScene(int buildIndex) const { GetServices().loader.LoadScene(buildIndex); }

}  // namespace ts
