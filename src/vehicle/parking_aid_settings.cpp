/*
 * Stored numbers are first reduced to one of three modes, and the decision whether an aid is on
 * builds on that. The aids' entry point combines this decision with the vehicle's present state
 * and yields a controller only when both allow it.
 */
#include "vehicle/parking_aid_settings.h"

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/physics/rigid_body.h"
#include "state/pref_keys.h"

namespace ts {

std::string_view ParkingAidSettings::Key(ParkingAid aid) {
  switch (aid) {
    case ParkingAid::GuideLines:
      return pref_keys::kAidGuideLines;
    case ParkingAid::ProximityBeeps:
      return pref_keys::kAidBeeps;
    case ParkingAid::ParkedCue:
      return pref_keys::kAidParkedCue;
  }
  return pref_keys::kAidGuideLines;
}

int ParkingAidSettings::Mode(const PrefStore& prefs, ParkingAid aid) {
  const int stored = prefs.GetInt(Key(aid), kFirstLevels);
  // A stored 2, for example, matches neither end and reads as the first levels.
  return stored == kOff || stored == kAlways ? stored : kFirstLevels;
}

bool ParkingAidSettings::On(const PrefStore& prefs, ParkingAid aid, bool firstLevel) {
  const int mode = Mode(prefs, aid);
  return mode == kAlways || (mode == kFirstLevels && firstLevel);
}

int ParkingAidSettings::Next(int mode) {
  if (mode == kAlways) return kOff;
  if (mode == kOff) return kFirstLevels;
  return kAlways;
}

std::string ParkingAidSettings::Text(int mode) {
  if (mode == kAlways) return "Always";
  if (mode == kOff) return "Off";
  return "First levels";
}

VehicleController* ParkingAidSettings::Helped(const Component& self, Handle<SceneObject>& vehicle,
                                              ParkingAid aid, bool firstLevel) {
  Scene& scene = self.GetScene();
  // The find is kept in the caller's handle, so later calls search again only once that handle is
  // empty.
  if (!vehicle) vehicle = scene.FindWithTag("Player");
  SceneObject* v = vehicle.Get();
  if (!v || !v->ActiveInHierarchy()) return nullptr;
  // Nothing to help with once the level has stopped the vehicle.
  const RigidBody* body = v->GetComponent<RigidBody>();
  // A vehicle without a rigid body skips this test and still counts as driven.
  if (body && body->IsKinematic()) return nullptr;
  if (!On(scene.GetServices().prefs, aid, firstLevel)) return nullptr;
  return v->GetComponent<VehicleController>();
}

}  // namespace ts
