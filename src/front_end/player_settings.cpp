/*
 * Reads settings from the store with their defaults and ranges, and pushes them into the audio
 * buses, the device, the steering and the renderer. OnWake must record the scene's own steering
 * values before the first Apply, because Apply scales from those and not from its last result;
 * calling it again therefore never compounds.
 */
#include "front_end/player_settings.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/render_settings.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

int Stored(const PrefStore& prefs, std::string_view key, int fallback, int lo, int hi) {
  // A missing key gives the fallback; a stored 250 with a range of 50 to 200 reads as 200.
  if (!prefs.HasKey(key)) return fallback;
  return std::clamp(prefs.GetInt(key), lo, hi);
}

}  // namespace

int PlayerSettings::SoundVolume(const PrefStore& prefs) {
  return Stored(prefs, pref_keys::kSoundVolume, kDefaultSoundVolume, 0, 100);
}

int PlayerSettings::MusicVolume(const PrefStore& prefs) {
  return Stored(prefs, pref_keys::kMusicVolume, kDefaultMusicVolume, 0, 100);
}

int PlayerSettings::Sensitivity(const PrefStore& prefs) {
  return Stored(prefs, pref_keys::kSteerSensitivity, 100, kMinSensitivity, kMaxSensitivity);
}

bool PlayerSettings::Ghost(const PrefStore& prefs) {
  // Only a missing key or a stored 3 is on; every other value is off.
  return !prefs.HasKey(pref_keys::kGhost) || prefs.GetInt(pref_keys::kGhost) == 3;
}

bool PlayerSettings::Vibration(const PrefStore& prefs) {
  return !prefs.HasKey(pref_keys::kVibration) || prefs.GetInt(pref_keys::kVibration) == 3;
}

int PlayerSettings::Graphics(const PrefStore& prefs) {
  return Stored(prefs, pref_keys::kGraphicsQuality, 0, 0, kGraphicsChoices - 1);
}

const char* PlayerSettings::GraphicsName(int choice) {
  // Choice 1 names entry 0 of the table, as 0 is taken by "Auto"; a choice out of range also reads
  // "Auto" and never reaches the table.
  return choice <= 0 || choice >= kGraphicsChoices ? "Auto" : kRenderQualities[choice - 1].name;
}

void PlayerSettings::OnWake() {
  if (input) baseTiltGain_ = input->accelSensibility;
  if (wheel) baseWheelAngle_ = wheel->maximumSteeringAngle;
  Apply();
}

void PlayerSettings::Apply() {
  const PrefStore& prefs = Prefs();
  Audio().SetBusVolume(AudioBus::Sound, static_cast<float>(SoundVolume(prefs)) / 100);
  Audio().SetBusVolume(AudioBus::Music, static_cast<float>(MusicVolume(prefs)) / 100);
  Device().SetVibrationEnabled(Vibration(prefs));
  const float scale = static_cast<float>(Sensitivity(prefs)) / 100;
  if (input) input->accelSensibility = baseTiltGain_ * scale;
  // Divided, so that a higher sensitivity needs less turning: at 200 the scale is 2 and a base
  // angle of 300 becomes 150. The lower limit of 50 keeps the scale at 0.5 or more, never 0.
  if (wheel) wheel->maximumSteeringAngle = baseWheelAngle_ / scale;
  if (auto* look = GetScene().FindComponent<RenderSettings>())
    look->quality = Graphics(prefs) == 0 ? kAutoQuality : Graphics(prefs) - 1;
}

}  // namespace ts
