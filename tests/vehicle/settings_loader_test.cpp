// The ambient sound of a level follows the player's setting.

#include "vehicle/settings_loader.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "support/scratch_scene.h"

namespace ts {
namespace {

// Checks that SettingsLoader lets a level's ambient sound play with 3 stored under AmbientSound,
// and keeps it silent with 1, 0 or no value.
class SettingsLoaderTest : public test::ScratchScene {};

TEST_F(SettingsLoaderTest, AmbientSoundPlaysOnlyWhenSwitchedOn) {
  struct Case {
    std::optional<int> stored;
    bool playing;
  };
  for (Case c : {Case{3, true}, Case{1, false}, Case{0, false}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    // An engine for each case, so no stored value reaches the next one, and the preference is in
    // place before the scene loads.
    Engine fresh;
    if (c.stored) fresh.Prefs().SetInt("AmbientSound", *c.stored);
    AudioSource* ambient = nullptr;
    fresh.Scenes().Add("Level", [&](Scene& s) {
      SceneObject& o = s.CreateObject("Ambient");
      ambient = &o.AddComponent<AudioSource>();
      // Thirty seconds and looping, so the sound can't have run out by the check two frames later.
      ambient->clip = AudioClip::Silent("waves", 30);
      ambient->loop = true;
      o.AddComponent<SettingsLoader>().AmbiantSound = ambient;
    });
    ASSERT_TRUE(fresh.LoadSceneNow("Level"));
    fresh.RunFrames(2);
    EXPECT_EQ(ambient->IsPlaying(), c.playing);
  }
}

}  // namespace
}  // namespace ts
