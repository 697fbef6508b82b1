#pragma once
// The player's own settings beyond the stored switches: sound and music
// volume, steering sensitivity, vibration and the drawing quality. Applies them to the engine
// when its scene wakes and whenever the settings panel changes one, so every
// scene with buttons plays at the chosen volume and a level steers as set.
//
// Kept in the preference store as ints; a missing key is the default, and a
// stored value outside its range counts as the nearest end of it.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/render_quality.h"
#include "platform/ui/steering_wheel.h"
#include "vehicle/car_input.h"

namespace ts {

class PrefStore;

class PlayerSettings : public Component {
 public:
  TS_COMPONENT(PlayerSettings)

  // Per cent of full volume, 0..100 in steps of 10.
  static constexpr int kDefaultSoundVolume = 100;
  static constexpr int kDefaultMusicVolume = 70;
  // Per cent of the designed steering response, 50..200 in steps of 10: the
  // tilt gain is multiplied by it and the wheel's travel to full lock divided.
  static constexpr int kMinSensitivity = 50;
  static constexpr int kMaxSensitivity = 200;
  // 3 on, 0 off; missing is on.
  static constexpr int kStep = 10;
  // 0 (or missing) automatic, 1..4 one drawing quality fixed, the best first.
  static constexpr int kGraphicsChoices = 1 + kRenderQualityLevels;

  static int SoundVolume(const PrefStore& prefs);
  static int MusicVolume(const PrefStore& prefs);
  static int Sensitivity(const PrefStore& prefs);
  static bool Vibration(const PrefStore& prefs);
  // The ghost of a level's best run ("Ghost": 3 on, 0 off; missing is on).
  static bool Ghost(const PrefStore& prefs);
  static int Graphics(const PrefStore& prefs);
  // "Auto", or the name of the fixed quality.
  static const char* GraphicsName(int choice);

  // The level's driving input and on-screen wheel; empty outside levels.
  Handle<CarInput> input;
  Handle<SteeringWheel> wheel;

  void Apply();

  void OnWake() override;

 private:
  // The scene's own tuning, which the sensitivity scales.
  float baseTiltGain_ = 0;
  float baseWheelAngle_ = 0;
};

}  // namespace ts
