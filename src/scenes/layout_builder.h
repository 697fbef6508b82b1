#pragma once
// Turns a level layout into scene objects under a level root: the obstacles
// with their colliders and tags (cones and light barriers as light bodies the
// vehicle knocks aside, the rest fixed), the finish volume, and the scenery
// of its setting. The parking place differs between the level scenes and is
// built by each; the gates and stop bars of a course are built by the course
// builder.

#include "content/level_layout.h"
#include "platform/core/scene_object.h"

namespace ts {

struct LayoutOptions {
  // Obstacles count the vehicle's hits into the level's ParkingManager.
  bool countHits = true;
  bool scenery = true;
  bool night = false;  // the scenery's lamps and windows lit
};

void BuildObstacles(SceneObject& levelRoot, const LevelLayout& layout,
                    const LayoutOptions& options);
// The place's marking on the ground, `width` across and `length` along: a
// white outline around a darker fill, painted as one, so the level's rules
// turn all of it green.
SceneObject& BuildPlaceMarking(SceneObject& place, float width, float length);
Quat YawOf(const Pose& pose);

}  // namespace ts
