#pragma once
// "Course": the course levels of the car family. One hidden level root per
// entry of the course list (55, the extra entries reuse the layouts in turn),
// each with its gates, stop bars, finish line and spawn point; LevelLoader
// shows the one "CarLevelID" names, or a random one of the first 29 for 55.
// Three health stars, the coin balance, the pause, level-complete,
// level-failed and rate-us panels run by UIManager, and the finish cameras.

#include <string>
#include <vector>

#include "content/catalogue.h"
#include "scenes/level_scene_parts.h"
#include "state/vehicle_type.h"

namespace ts {

class GameContent;
class LevelLoader;
class Scene;
class UIManager;

void BuildCourseScene(Scene& scene, const GameContent& content);

// What tells one course scene from another: its level list and the vehicles
// it is driven with ("CarID" picks one).
struct CourseSetup {
  const std::vector<std::string>* levels = nullptr;  // layout ids, in level order
  int slots = 0;                                     // entries; extra ones reuse the layouts
  const std::vector<VehicleTemplate>* vehicles = nullptr;
  VehicleType look = VehicleType::Car;  // the family the vehicles are drawn as
};

struct CourseScene {
  LevelSceneParts parts;
  LevelLoader* loader = nullptr;
  UIManager* ui = nullptr;
};

// A whole course scene of `setup`'s levels and vehicles: ground, controls, one
// hidden level root per entry with its spawn point, and the level menus.
CourseScene BuildCourseScene(Scene& scene, const GameContent& content, const CourseSetup& setup);

// The menus, counters and finish cameras of a course scene, wired to a new
// UIManager; the buttons of its panels are bound to it.
UIManager& BuildCourseMenus(Scene& scene, const LevelSceneParts& parts, const Catalogue& catalogue);

}  // namespace ts
