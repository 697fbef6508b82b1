#pragma once
// What every level scene has besides its levels: ground, sky and light (day
// or night), the scene camera "OrbitCamera", the shared sound player, the
// ambient sound, the driving input with its on-screen controls, the camera
// button, and the parking aids and announcements (level_hud_parts.h). What
// stands around each level is its scenery (level_scenery.h).

#include <string>

#include "content/level_layout.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/level_hud_parts.h"

namespace ts {

class AudioSource;
class CarInput;
class CameraManager;
class PlayerSettings;
class ScreenPlacement;

struct LevelSceneParts {
  SceneObject* canvas = nullptr;    // always shown: controls and windows
  SceneObject* controls = nullptr;  // the driving controls
  CarInput* input = nullptr;
  CameraManager* cameras = nullptr;
  PlayerSettings* settings = nullptr;  // volumes, vibration, steering sensitivity
  AudioSource* ambient = nullptr;      // the level's ambient sound
  LevelAids aids;
  // The places of the scene's upright layout, where it has one; the pause
  // panel's settings add theirs.
  ScreenPlacement* upright = nullptr;
};

// `groundSize`: the largest ground a level of the scene needs; the ground
// reaches a good way beyond it, under the scenery at the levels' edges.
LevelSceneParts BuildLevelSceneParts(Scene& scene, bool night, float groundSize);
// A hidden window panel with a title, under the canvas.
SceneObject& AddWindow(SceneObject& canvas, const char* name, const std::string& title);
Label& AddLabel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre,
                const std::string& text);
// The face of a window's buttons: dark text on it.
inline constexpr Color kWindowButtonColour{0.95f, 0.62f, 0.12f, 1};
// A button of a window, with its text on it.
Button& AddTextButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre,
                      const std::string& text);
// A button in the row along the bottom of a level's result or pause window:
// the row's buttons share the window's width evenly, so one more added later
// (by any scene) fits without a new layout. Its text stays on one line.
Button& AddWindowButton(SceneObject& window, const char* name, const std::string& text,
                        Color colour = kWindowButtonColour);
// A line of text in a result window, `y` pixels above its middle.
Label& AddWindowLine(SceneObject& window, const char* name, float y, float fontSize = 28);
// A hidden progress bar holder with its horizontally filled image.
SceneObject& AddProgressBar(SceneObject& canvas, const char* name, Image*& fill);

}  // namespace ts
