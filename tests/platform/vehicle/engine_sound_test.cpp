/*
 * Runs a car on flat ground and checks that its engine sound loops, grows louder and higher as the
 * car drives, and obeys the sound-off flag. EngineSound controls the AudioSource it is given,
 * while the tests steer the car through VehicleController and read the source's state after
 * letting time pass.
 */
#include "platform/vehicle/engine_sound.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {
namespace {

class EngineSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Scenes().Add("s", [this](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      auto& c = ground.AddComponent<Collider>();
      c.size = {200, 1, 200};
      // Half the height of 1 below zero, so the top of the ground lies at y = 0.
      c.center = {0, -0.5f, 0};
      car = &s.CreateObject("Car");
      BuildVehicleBody(*car, VehicleTuning{});
      source = &car->AddChild("Engine").AddComponent<AudioSource>();
      source->clip = AudioClip::Silent("engine", 1.5f);
      // The source does not start by itself, so any playing the tests see was begun by
      // EngineSound.
      source->playOnWake = false;
      sound = &car->AddComponent<EngineSound>();
      sound->audioSource = source;
    });
    ASSERT_TRUE(e.LoadSceneNow("s"));
  }
  Engine e;
  SceneObject* car = nullptr;
  AudioSource* source = nullptr;
  EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, HumsLouderAndHigherWithSpeed) {
  e.RunSeconds(1.0);
  ASSERT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_NEAR(source->volume, sound->idleVolume, 0.01f);
  EXPECT_NEAR(source->pitch, sound->idlePitch, 0.01f);
  car->GetComponent<VehicleController>()->Drive(0, 1, 0, 0, false);
  // Twice the clip's 1.5 seconds, so without looping it would have ended by now.
  e.RunSeconds(3.0);
  EXPECT_GT(source->volume, sound->idleVolume + 0.3f);
  EXPECT_GT(source->pitch, sound->idlePitch + 0.3f);
  EXPECT_TRUE(source->IsPlaying());  // the looping clip outlasts its length
}

TEST_F(EngineSoundTest, SoundOffKeepsItSilent) {
  e.RunSeconds(0.5);
  ASSERT_TRUE(source->IsPlaying());
  sound->soundOff = true;
  e.Frame();
  EXPECT_FALSE(source->IsPlaying());
  // Driving off must not restart the sound while the flag is set.
  car->GetComponent<VehicleController>()->Drive(0, 1, 0, 0, false);
  e.RunSeconds(1.0);
  EXPECT_FALSE(source->IsPlaying());
  sound->soundOff = false;
  e.Frame();
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace ts
