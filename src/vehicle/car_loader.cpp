/*
 * The stored choice for this spawn point's family picks an entry from the LevelLoader above it,
 * which is spawned at this object's place and rotation during waking. The later start step
 * switches on the camera of the object named OrbitCamera.
 */
#include "vehicle/car_loader.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "state/pref_keys.h"
#include "vehicle/level_loader.h"

namespace ts {

void CarLoader::OnWake() {
  const std::string key = ChosenVehicleKey(vType);
  if (key.empty()) return;
  LevelLoader* loader = Object().GetComponentInParent<LevelLoader>();
  if (!loader) {
    Log::Write("CarLoader " + Object().Path() + ": no LevelLoader above it");
    return;
  }
  // An empty list has to be ruled out first, because the fallback below relies on entry 0
  // existing.
  int count = static_cast<int>(loader->Cars.size());
  if (count == 0) {
    Log::Write("CarLoader " + Object().Path() + ": the LevelLoader has no vehicles");
    return;
  }
  int index = Prefs().GetInt(key);
  // With three vehicles, a stored 2 spawns the last one and a stored 3 spawns vehicle 0; the
  // stored choice itself is not changed.
  if (index < 0 || index >= count) {
    // A vehicle the scene lacks: the player gets the family's first one.
    Log::Write(key + " " + std::to_string(index) + " has no vehicle, spawning vehicle 0");
    index = 0;
  }
  Spawn(loader->Cars[index], Object().WorldPosition(), Object().WorldRotation());
}

void CarLoader::OnStart() {
  SceneObject* orbit = Find("OrbitCamera");
  Camera* camera = orbit ? orbit->GetComponent<Camera>() : nullptr;
  if (!camera) {
    Log::Write("CarLoader: no OrbitCamera with a camera");
    return;
  }
  camera->SetEnabled(true);
}

}  // namespace ts
