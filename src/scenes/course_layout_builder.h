#pragma once
// Turns a course layout into scene objects under a level root: its obstacles,
// the gates that slide open for the vehicle (GateController), the stop bars
// that lift for it (GatePass), and the finish line with its volume tagged
// "finsh". Any course scene builds its levels with it, whatever the vehicle.

#include <string>
#include <vector>

#include "content/level_layout.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "scenes/layout_builder.h"

namespace ts {

// No parking manager counts hits on a course (the vehicle's CollideEffect
// does); `options` may leave the scenery out (the editor draws its own).
void BuildCourseLevel(SceneObject& levelRoot, const LevelLayout& layout,
                      const LayoutOptions& options = {.countHits = false});
// The solid posts that BuildCourseLevel stands beside the gates and stop bars,
// as obstacles in the level's frame (for those who plan a way through).
std::vector<Obstacle> CourseFixtures(const LevelLayout& layout);

struct CourseVehicleOptions {
  MaterialRef hitCone;      // a cone the vehicle hit
  MaterialRef hitObstacle;  // a parked vehicle or obstacle it hit
  std::string interstitialAdvertiser = "House";
};

// What a cone and an obstacle look like once hit.
MaterialRef HitConeMaterial();
MaterialRef HitObstacleMaterial();

// A vehicle template for a course: the template itself, with CollideEffect on
// it and the marker (tagged "Anim Trigger") that lifts stop bars.
Prefab MakeCourseVehicle(const Prefab& vehicle, const CourseVehicleOptions& options);

}  // namespace ts
