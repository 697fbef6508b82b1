#pragma once
// Turns a level layout into scene objects under a level root: the obstacles
// with their colliders and tags, and the finish volume. The parking place
// differs between the level scenes and is built by each; the gates and stop
// bars of a course are built by the course builder.

#include "content/level_layout.h"
#include "platform/core/scene_object.h"

namespace ts {

struct LayoutOptions {
  // Obstacles count the vehicle's hits into the level's ParkingManager.
  bool countHits = true;
};

void BuildObstacles(SceneObject& levelRoot, const LevelLayout& layout,
                    const LayoutOptions& options);
// A white marking on the ground, `width` across and `length` along.
SceneObject& BuildPlaceMarking(SceneObject& place, float width, float length);
Quat YawOf(const Pose& pose);

}  // namespace ts
