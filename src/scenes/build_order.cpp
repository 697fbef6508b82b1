#include "scenes/build_order.h"

#include <string>

#include "art/game_icons.h"
#include "art/game_sounds.h"
#include "content/game_content.h"
#include "platform/audio/clip_library.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "scenes/content_fault_notice.h"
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

void RegisterGameScenes(SceneRegistry& registry, std::shared_ptr<const GameContent> content) {
  // The sounds and icons every scene draws on.
  AddGameSounds(ClipLibrary::Shared());
  AddGameIcons();

  using namespace scene_names;
  // A builder of the scene named `name`, given the content and `build`'s own arguments.
  auto add = [&registry, content](std::string_view name, auto build) {
    registry.Add(std::string(name), [content, build](Scene& s) {
      build(s, *content);
      ShowContentFaults(s, *content);
    });
  };
  // The menu shows a button for each mode registered by the time it is built.
  add(kMenu, [&registry](Scene& s, const GameContent& c) { BuildMenuScene(s, c, registry); });
  // Each family's level list with its showroom, then its day-or-night screen.
  constexpr VehicleType kFamilies[] = {VehicleType::Car, VehicleType::Bus, VehicleType::Truck};
  for (VehicleType type : kFamilies)
    add(ScenesOf(type).select,
        [type](Scene& s, const GameContent& c) { BuildSelectScene(s, c, type); });
  for (VehicleType type : kFamilies)
    add(ScenesOf(type).mode,
        [type](Scene& s, const GameContent& c) { BuildModeScene(s, c, type); });
  struct Family {
    std::string_view day, night;
    VehicleType type;
  } families[] = {{kCarDay, kCarNight, VehicleType::Car},
                  {kBusDay, kBusNight, VehicleType::Bus},
                  {kTruckDay, kTruckNight, VehicleType::Truck}};
  for (const Family& f : families) {
    VehicleType type = f.type;
    add(f.day,
        [type](Scene& s, const GameContent& c) { BuildFamilyLevelScene(s, c, type, false); });
    add(f.night,
        [type](Scene& s, const GameContent& c) { BuildFamilyLevelScene(s, c, type, true); });
  }
  add(kCourse, [](Scene& s, const GameContent& c) { BuildCourseScene(s, c); });
  add(kLevelBoard, BuildLevelBoardScene);
  add(kGamePlay, BuildJeepLevelScene);
  add(kDayCar, BuildDayCarScene);
  add(kGarage, [](Scene& s, const GameContent& c) { BuildGarageScene(s, c, VehicleType::Car); });
  add(kGarageBus, [](Scene& s, const GameContent& c) { BuildGarageScene(s, c, VehicleType::Bus); });
  // The truck course comes right after the truck menu, which loads the next
  // scene in build order.
  add(kTruckMenu, BuildTruckMenuScene);
  add(kTruckCourse, BuildTruckCourseScene);
}

}  // namespace ts
