#pragma once
// Small steps that the level rules share: showing and hiding a scene reference
// that may be gone, and stopping the vehicle at the end of a level.

#include <string>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class Scene;

// Shows or hides the object; an empty reference is left alone.
void SetShown(const Handle<SceneObject>& object, bool shown);
// Makes the rigid body of the object tagged "Player" kinematic, if there is one.
void MakeVehicleKinematic(Scene& scene);
// Two-digit clock text: rounded down, never below "00", a leading "0" below 10.
std::string ClockDigits(float value);

}  // namespace ts
