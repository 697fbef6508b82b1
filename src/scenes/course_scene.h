#pragma once
// "Course": the course levels of the car family. One hidden level root per
// entry of the course list (55, the extra entries reuse the layouts in turn),
// each with its gates, stop bars, finish line and spawn point; LevelLoader
// shows the one "CarLevelID" names, or a random one of the first 29 for 55.
// Three health stars, the coin balance, the pause, level-complete,
// level-failed and rate-us panels run by UIManager, and the finish cameras.

namespace ts {

class Scene;
class UIManager;
struct Catalogue;
struct LevelSceneParts;

void BuildCourseScene(Scene& scene);

// The menus, counters and finish cameras of a course scene, wired to a new
// UIManager; the buttons of its panels are bound to it.
UIManager& BuildCourseMenus(Scene& scene, const LevelSceneParts& parts, const Catalogue& catalogue);

}  // namespace ts
