#pragma once
// Small steps that the level rules share: showing and hiding a scene reference
// that may be gone, and stopping the vehicle at the end of a level.

#include <string>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace ts {

class Scene;

// Shows or hides the object; an empty reference is left alone.
void SetShown(const Handle<SceneObject>& object, bool shown);
// Makes the rigid body of the object tagged "Player" kinematic, if there is one.
void MakeVehicleKinematic(Scene& scene);
// One step of a progress bar: below the target, adds speed x dt and shows
// amount / 100 on the image (100, not the target: a bar with another target is
// not drawn exactly full) and returns false; at or above it, returns true so
// the caller runs its completion.
bool BarStep(float& amount, float target, float speed, float dt, const Handle<Image>& image);
// Two-digit clock text: rounded down, never below "00", a leading "0" below 10.
std::string ClockDigits(float value);

}  // namespace ts
