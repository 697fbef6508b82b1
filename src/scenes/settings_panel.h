#pragma once
// The settings panel and its control-selection panel, built under a screen
// canvas of the main menu or of a level, both hidden until opened.

namespace ts {

struct LevelSceneParts;
class AudioSource;
class PlayerSettings;
class ScreenPlacement;
class SceneObject;
class SettingsMenu;

struct SettingsPanelOptions {
  PlayerSettings* settings = nullptr;
  AudioSource* ambientSound = nullptr;  // the scene's ambient sound
  SceneObject* sea = nullptr;           // what the sea setting switches
  SceneObject* openedFrom = nullptr;    // a level's pause panel
  bool calibration = false;             // a level: the tilt calibration button
  bool firstLevelCard = false;          // a level: the controls card shows once by itself
  // The scene's upright layout, where it has one: the sheets narrow there.
  ScreenPlacement* upright = nullptr;
};

// "SettingsPanel" and "ControlSelection" under `canvas`, run by the returned
// SettingsMenu (on "SettingsMenu" under the canvas).
SettingsMenu& BuildSettingsPanel(SceneObject& canvas, const SettingsPanelOptions& options);
// A level's settings: a "Settings" button on its pause panel that opens them
// in place of the panel, with the level's ambient sound and calibration.
SettingsMenu& AddLevelSettings(SceneObject& pausePanel, const LevelSceneParts& parts);

}  // namespace ts
