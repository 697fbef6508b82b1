/*
 * Turns the slots of a level list into hidden roots that are filled only when they wake.
 * AddLevelRoots asks the setup's callbacks for a slot's layout, name and hint, announces the level
 * and leaves a build recipe on its root.
 */
#include "scenes/level_roots.h"

#include "platform/core/build_on_wake.h"
#include "platform/core/prefab.h"
#include "scenes/scene_parts.h"

namespace ts {

LevelRootsSetup ParkingLevelRoots(int slots) {
  LevelRootsSetup setup;
  setup.slots = slots;
  setup.shownName = [](int slot) { return "Level " + std::to_string(slot + 1); };
  setup.hint = [](int slot, const LevelLayout& layout) { return ParkingHint(layout, slot); };
  return setup;
}

std::vector<Handle<SceneObject>> AddLevelRoots(SceneObject& parent, const LevelAids& aids,
                                               const LevelRootsSetup& setup) {
  std::vector<Handle<SceneObject>> roots;
  for (int slot = 0; slot < setup.slots; ++slot) {
    const LevelLayout* layout = setup.layout(slot);
    if (!layout && !setup.rootWhenMissing) {
      // The empty entry keeps index and slot equal for the levels after it.
      roots.emplace_back();
      continue;
    }
    SceneObject& root = AddPart(parent, "Level " + std::to_string(slot));
    // Hidden before BuildOnWake is added, so that adding it cannot start the build.
    root.SetActive(false);
    roots.push_back(root);
    if (!layout) continue;
    AnnounceLevel(aids, root, setup.shownName(slot), layout->title, setup.hint(slot, *layout));
    // The recipe keeps the layout's pointer, not a copy: the layout must outlive the root.
    root.AddComponent<BuildOnWake>().content = Prefab(
        root.Name(),
        [build = setup.build, layout, slot](SceneObject& built) { build(built, *layout, slot); });
  }
  return roots;
}

}  // namespace ts
