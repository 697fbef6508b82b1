#include "scenes/build_order.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "scenes/scene_names.h"

namespace ts {

void RegisterGameScenes(SceneRegistry& registry) {
  using namespace scene_names;
  // Empty scenes until each builder is filled in.
  auto empty = [](Scene&) {};
  for (std::string_view name : {kCarDay, kCarNight, kBusDay, kBusNight, kTruckDay, kTruckNight, kGamePlay})
    registry.Add(std::string(name), empty);
}

}  // namespace ts
