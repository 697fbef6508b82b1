#include "scenes/build_order.h"

#include <string>

#include "art/game_icons.h"
#include "art/game_sounds.h"
#include "platform/audio/clip_library.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "scenes/course_scene.h"
#include "scenes/day_car_scene.h"
#include "scenes/family_level_scene.h"
#include "scenes/family_scenes.h"
#include "scenes/garage_scene.h"
#include "scenes/jeep_level_scene.h"
#include "scenes/level_board_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_scene.h"
#include "scenes/scene_names.h"
#include "scenes/select_scene.h"
#include "scenes/truck_course_scene.h"
#include "scenes/truck_menu_scene.h"

namespace ts {

void RegisterGameScenes(SceneRegistry& registry) {
  // The sounds and icons every scene draws on.
  AddGameSounds(ClipLibrary::Shared());
  AddGameIcons();

  using namespace scene_names;
  // The menu shows a button for each mode registered by the time it is built.
  registry.Add(std::string(kMenu), [&registry](Scene& s) { BuildMenuScene(s, registry); });
  // Each family's level list with its showroom, then its day-or-night screen.
  constexpr VehicleType kFamilies[] = {VehicleType::Car, VehicleType::Bus, VehicleType::Truck};
  for (VehicleType type : kFamilies)
    registry.Add(std::string(ScenesOf(type).select),
                 [type](Scene& s) { BuildSelectScene(s, type); });
  for (VehicleType type : kFamilies)
    registry.Add(std::string(ScenesOf(type).mode), [type](Scene& s) { BuildModeScene(s, type); });
  struct Family {
    std::string_view day, night;
    VehicleType type;
  } families[] = {{kCarDay, kCarNight, VehicleType::Car},
                  {kBusDay, kBusNight, VehicleType::Bus},
                  {kTruckDay, kTruckNight, VehicleType::Truck}};
  for (const Family& f : families) {
    VehicleType type = f.type;
    registry.Add(std::string(f.day), [type](Scene& s) { BuildFamilyLevelScene(s, type, false); });
    registry.Add(std::string(f.night), [type](Scene& s) { BuildFamilyLevelScene(s, type, true); });
  }
  registry.Add(std::string(kCourse), [](Scene& s) { BuildCourseScene(s); });
  registry.Add(std::string(kLevelBoard), [](Scene& s) { BuildLevelBoardScene(s); });
  registry.Add(std::string(kGamePlay), [](Scene& s) { BuildJeepLevelScene(s); });
  registry.Add(std::string(kDayCar), [](Scene& s) { BuildDayCarScene(s); });
  registry.Add(std::string(kGarage), [](Scene& s) { BuildGarageScene(s, VehicleType::Car); });
  registry.Add(std::string(kGarageBus), [](Scene& s) { BuildGarageScene(s, VehicleType::Bus); });
  // The truck course comes right after the truck menu, which loads the next
  // scene in build order.
  registry.Add(std::string(kTruckMenu), [](Scene& s) { BuildTruckMenuScene(s); });
  registry.Add(std::string(kTruckCourse), [](Scene& s) { BuildTruckCourseScene(s); });
}

}  // namespace ts
