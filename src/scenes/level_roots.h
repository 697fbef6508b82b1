#pragma once
// A level scene's levels: one hidden root per slot of its list, "Level
// <slot>", announced to the level's aids with the name the player sees, the
// layout's title and the hint of the first levels, and built from its recipe
// only when the scene shows it; the other roots stay recipes.

#include <functional>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "scenes/level_hud_parts.h"

namespace ts {

struct LevelRootsSetup {
  int slots = 0;
  // The slot's layout; nullptr where it is missing (reported with the
  // content's problems).
  std::function<const LevelLayout*(int slot)> layout;
  // What the player sees the level called ("Level 4"), and its hint.
  std::function<std::string(int slot)> shownName;
  std::function<std::string(int slot, const LevelLayout& layout)> hint;
  // Builds the level into its root as the root wakes.
  std::function<void(SceneObject& root, const LevelLayout& layout, int slot)> build;
  // A slot whose layout is missing: an empty entry, so that the loader shows
  // another level, or (true) a root with nothing in it.
  bool rootWhenMissing = false;
};

// A parking list's setup: each level shown as "Level <slot + 1>" with the
// parking hint of the first levels; layout and build still to be given.
LevelRootsSetup ParkingLevelRoots(int slots);

// The roots under `parent`, one entry per slot, in slot order.
std::vector<Handle<SceneObject>> AddLevelRoots(SceneObject& parent, const LevelAids& aids,
                                               const LevelRootsSetup& setup);

}  // namespace ts
