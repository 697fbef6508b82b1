#pragma once
// Shows the chosen level layout of a vehicle-family level scene and sets the
// screen orientation; its CarLoader spawns the chosen vehicle.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"
#include "state/vehicle_type.h"

namespace ts {

class LevelLoader : public Component {
 public:
  TS_COMPONENT(LevelLoader)

  VehicleType vehicleType = VehicleType::Car;
  std::vector<Handle<SceneObject>> Levels;
  // The current car level number; outlives scene loads.
  static inline int levelno = 0;
  int vehicleno = 0;
  std::vector<Prefab> Cars;
  Handle<SceneObject> lanscapeCanvas;
  Handle<SceneObject> potraitCanvas;

  void OnStart() override;

 private:
  // Shows Levels[index]; an index the list lacks falls back to a real layout,
  // with one log line naming the key and its stored value.
  void ShowLevel(const char* key, int stored, int index);
};

}  // namespace ts
