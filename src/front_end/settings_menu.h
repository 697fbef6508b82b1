#pragma once
// The settings panel and its control-selection panel, in the main menu and
// over a level's pause panel: ambient sound, the sea, sound and music volume,
// vibration, the drawing quality, and the driving scheme (arrows, wheel or
// tilt) with its sensitivity and, in a level, the tilt calibration, and the
// parking aids (first levels, always or off). Every change is stored at once
// and takes effect at once.

#include "front_end/player_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {

class SettingsMenu : public Component {
 public:
  TS_COMPONENT(SettingsMenu)

  static constexpr int kSchemes = 3;  // "Controll" 0 arrows, 1 wheel, 2 tilt

  Handle<SceneObject> settingsPanel;
  Handle<SceneObject> controlPanel;
  // The panel the settings open from (a level's pause panel): hidden while
  // they are open and shown again when they close.
  Handle<SceneObject> openedFrom;
  Handle<PlayerSettings> settings;
  // The scene's ambient sound, started and stopped as it is switched.
  Handle<AudioSource> ambientSound;
  // What the sea setting shows and hides.
  Handle<SceneObject> sea;
  Handle<Label> ambientText;
  Handle<Label> seaText;
  Handle<Label> soundText;
  Handle<Label> musicText;
  Handle<Label> vibrationText;
  Handle<Label> graphicsText;
  Handle<Label> sensitivityText;
  // The parking aids' sheet, opened from the settings, and each aid's state
  // (in ParkingAid order).
  Handle<SceneObject> aidsPanel;
  Handle<Label> aidTexts[ParkingAidSettings::kAids];
  Handle<Label> ghostText;  // on the aids' sheet: the best run's ghost
  // The scheme buttons' pictures, lit for the stored scheme.
  Handle<Image> schemeImages[kSchemes];
  Color chosenColour{0.95f, 0.62f, 0.12f, 1};
  Color otherColour{0.35f, 0.42f, 0.55f, 1};

  void OpenSettings();
  void CloseSettings();
  void OpenControls();
  void CloseControls();
  void OpenAids();
  void CloseAids();
  // The aid's next state: first levels, always, off.
  void ChangeAid(int aid);
  void SwitchGhost();
  void SwitchAmbientSound();
  void SwitchSea();
  void SwitchVibration();
  void ChangeSoundVolume(int step);
  void ChangeMusicVolume(int step);
  void ChangeSensitivity(int step);
  // Automatic, then the fixed qualities from the best down.
  // +1 one quality better, -1 one cheaper.
  void ChangeGraphics(int step);
  // Back to the quality chosen by how fast frames draw.
  void AutomaticGraphics();
  // Through the level's driving input when a level runs, else stored for the next one.
  void ChooseScheme(int scheme);
  void Calibrate();

  void OnStart() override;

 private:
  void Refresh();
  void Changed();
};

}  // namespace ts
