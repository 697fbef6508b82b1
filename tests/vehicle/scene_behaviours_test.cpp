// The small decorations of the level scenes run on game time, and the ambient
// sound follows the player's setting.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "vehicle/auto_rotation.h"
#include "vehicle/parallax.h"
#include "vehicle/settings_loader.h"

namespace ts {
namespace {

// Turn about the object's z axis, in degrees.
float RollDegrees(Quat q) { return 2 * std::atan2(q.z, q.w) * kRadToDeg; }

// Builds a one-object level through a callback, runs the engine for a while, then reads what the
// component did through pointers the callback filled in. Those pointers are null until the scene
// has loaded, so loading comes before any run or check. The rotation and parallax tests share the
// fixture's Open and engine, while the sound test makes its own engine for each case. To tell game
// time from real time, two tests set the time scale to zero and run on.
class SceneBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void Open(SceneRegistry::Builder build) {
    engine.Scenes().Add("Level", std::move(build));
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
  }
  // gtest builds a new fixture for each test, so no clock reading or scene carries over from one
  // to the next.
  Engine engine;
};

TEST_F(SceneBehavioursTest, AutoRotationTurnsTenDegreesPerSecondOfGameTimeOnly) {
  SceneObject* spinner = nullptr;
  Open([&](Scene& s) {
    spinner = &s.CreateObject("Coin");
    spinner->AddComponent<AutoRotation>();
  });
  engine.RunSeconds(1.5);
  float turned = RollDegrees(spinner->LocalRotation());
  // 1.5 s at -10 degrees a second gives -15; the slack of 0.3 equals 0.03 s of turning.
  EXPECT_NEAR(turned, -15, 0.3);
  // The axis is the object's own z: x and y stay put.
  EXPECT_NEAR(spinner->LocalRotation().x, 0, 1e-6);
  EXPECT_NEAR(spinner->LocalRotation().y, 0, 1e-6);

  // At full speed two more seconds would bring the angle to about -35.
  engine.Time().SetScale(0);
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(RollDegrees(spinner->LocalRotation()), turned);
}

TEST_F(SceneBehavioursTest, AutoRotationTurnsAboutTheObjectsOwnAxisNotTheWorlds) {
  SceneObject* spinner = nullptr;
  Open([&](Scene& s) {
    spinner = &s.CreateObject("Sign");
    spinner->SetLocalRotation(Quat::Yaw(90));
    spinner->AddComponent<AutoRotation>();
  });
  engine.RunSeconds(1);
  float degrees = -10 * static_cast<float>(engine.Time().Now());
  // The roll stands on the right of the yaw, so it turns about the object's own z; swapped, it
  // would turn about the world's.
  Quat want = Quat::Yaw(90) * Quat::AxisAngle({0, 0, 1}, degrees * kDegToRad);
  Quat got = spinner->LocalRotation();
  EXPECT_NEAR(got.w, want.w, 1e-4);
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(SceneBehavioursTest, ParallaxScrollsWithTheGameClockAndHoldsWhilePaused) {
  Image* image = nullptr;
  Parallax* parallax = nullptr;
  Open([&](Scene& s) {
    SceneObject& bg = s.CreateObject("Background");
    image = &bg.AddComponent<Image>();
    parallax = &bg.AddComponent<Parallax>();
    parallax->start = 0.25f;
    parallax->offset.y = 0.7f;
  });
  engine.RunSeconds(2);
  float now = static_cast<float>(engine.Time().Now());
  EXPECT_NEAR(image->textureOffset.x, 0.25f + now * 0.5f, 1e-5);
  // 0.25 + 2 * 0.5 = 1.25, so the offset is not wrapped at 1. The check above follows the clock's
  // own reading and can be tighter.
  EXPECT_NEAR(image->textureOffset.x, 1.25f, 0.02);
  EXPECT_FLOAT_EQ(image->textureOffset.y, 0.7f);

  float held = image->textureOffset.x;
  engine.Time().SetScale(0);
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(image->textureOffset.x, held);
}

TEST_F(SceneBehavioursTest, AmbientSoundPlaysOnlyWhenSwitchedOn) {
  struct Case {
    std::optional<int> stored;
    bool playing;
  };
  // A stored 1 keeps the sound off just as 0 and no value do, so a plain non-zero test would fail
  // here.
  for (Case c : {Case{3, true}, Case{1, false}, Case{0, false}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    Engine fresh;
    if (c.stored) fresh.Prefs().SetInt("AmbientSound", *c.stored);
    AudioSource* ambient = nullptr;
    fresh.Scenes().Add("Level", [&](Scene& s) {
      SceneObject& o = s.CreateObject("Ambient");
      ambient = &o.AddComponent<AudioSource>();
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
