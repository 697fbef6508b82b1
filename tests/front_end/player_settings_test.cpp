// The player's volume, vibration and steering settings: how stored values are
// read, and what they change in the engine and in a level's steering.

#include "front_end/player_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/audio/audio_system.h"
#include "platform/device/device_services.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/pref_keys.h"

namespace ts {
namespace {

class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Level", [this](Scene& s) {
      auto& input = s.CreateObject("CarInput").AddComponent<CarInput>();
      auto& wheel = s.CreateObject("Wheel").AddComponent<SteeringWheel>();
      settings = s.CreateObject("Settings").AddComponent<PlayerSettings>();
      settings->input = input;
      settings->wheel = wheel;
    });
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    engine.Frame();
  }
  CarInput& Input() { return *engine.ActiveScene().FindComponent<CarInput>(); }
  SteeringWheel& Wheel() { return *engine.ActiveScene().FindComponent<SteeringWheel>(); }

  Engine engine;
  Handle<PlayerSettings> settings;
};

TEST_F(PlayerSettingsTest, StoredValuesAreReadWithinTheirRanges) {
  const struct {
    std::optional<int> sound, music, sensitivity, vibration;
    int soundSeen, musicSeen, sensitivitySeen;
    bool vibrationSeen;
  } cases[] = {
      {{}, {}, {}, {}, 100, 70, 100, true},  // a fresh store: the defaults
      {0, 30, 150, 0, 0, 30, 150, false},    // as set
      {-20, 250, 10, 1, 0, 100, 50, false},  // out of range: the nearest end; 1 is off
      {140, -1, 900, 3, 100, 0, 200, true},
  };
  for (const auto& c : cases) {
    PrefStore prefs(std::make_unique<MemoryPrefsBackend>());
    if (c.sound) prefs.SetInt(pref_keys::kSoundVolume, *c.sound);
    if (c.music) prefs.SetInt(pref_keys::kMusicVolume, *c.music);
    if (c.sensitivity) prefs.SetInt(pref_keys::kSteerSensitivity, *c.sensitivity);
    if (c.vibration) prefs.SetInt(pref_keys::kVibration, *c.vibration);
    EXPECT_EQ(PlayerSettings::SoundVolume(prefs), c.soundSeen);
    EXPECT_EQ(PlayerSettings::MusicVolume(prefs), c.musicSeen);
    EXPECT_EQ(PlayerSettings::Sensitivity(prefs), c.sensitivitySeen);
    EXPECT_EQ(PlayerSettings::Vibration(prefs), c.vibrationSeen);
  }
}

TEST_F(PlayerSettingsTest, WakeAppliesVolumesVibrationAndSteering) {
  engine.Prefs().SetInt(pref_keys::kSoundVolume, 40);
  engine.Prefs().SetInt(pref_keys::kMusicVolume, 0);
  engine.Prefs().SetInt(pref_keys::kVibration, 0);
  engine.Prefs().SetInt(pref_keys::kSteerSensitivity, 200);
  Load();
  EXPECT_FLOAT_EQ(engine.Audio().BusVolume(AudioBus::Sound), 0.4f);
  EXPECT_FLOAT_EQ(engine.Audio().BusVolume(AudioBus::Music), 0);
  EXPECT_FALSE(engine.Device().VibrationEnabled());
  EXPECT_FLOAT_EQ(Input().accelSensibility, 20);       // twice the tilt gain
  EXPECT_FLOAT_EQ(Wheel().maximumSteeringAngle, 225);  // half the wheel's travel

  // Applying again scales the scene's own tuning, never the last result.
  engine.Prefs().SetInt(pref_keys::kSteerSensitivity, 50);
  settings->Apply();
  settings->Apply();
  EXPECT_FLOAT_EQ(Input().accelSensibility, 5);
  EXPECT_FLOAT_EQ(Wheel().maximumSteeringAngle, 900);
}

}  // namespace
}  // namespace ts
