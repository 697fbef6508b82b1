#pragma once
// The on-screen driving controls of a level scene: pedals, hand brake, gear
// button, arrows, steering wheel, tilt brake, camera and pause buttons, each
// bound to the level's CarInput (or CameraManager) through its press and
// release events, so a finger, a key or a test pressing the button drives.

#include "platform/core/scene_object.h"

namespace ts {

class CarInput;
class CameraManager;

// Builds "Controls" under `canvas` and wires `input` to its groups.
SceneObject& BuildDrivingControls(SceneObject& canvas, CarInput& input, CameraManager& cameras);

// Puts the steering choices' slide button with its middle `slideY` reference
// pixels from the top edge (negative, down), and the bar it slides out under
// it: the choices laid out two a row, the bar's shown and hidden places with it.
void PlaceSteerBar(SceneObject& controls, float slideY);

}  // namespace ts
