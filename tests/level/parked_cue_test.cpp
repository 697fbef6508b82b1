// The parked cue: shown while all six sensor flags of the level are set and
// hidden otherwise, with its chime once each time the vehicle comes in.

#include "level/parked_cue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "support/sound_support.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {
namespace {

// Builds a cue that can read its six flags from a ParkingManager or from a ParkingM; each test
// connects the one it needs. The tests write flags and preferences, run a frame and look at what
// the cue shows.
class ParkedCueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Level", [this](Scene& s) {
      // The flags are the zones' to set; here the test sets them.
      manager = &s.CreateObject("Manager").AddComponent<ParkingManager>();
      // Only the flags of this component matter here. The cue has to read them even though the
      // component is disabled.
      manager->SetEnabled(false);
      place = &s.CreateObject("Place").AddComponent<ParkingM>();
      place->SetEnabled(false);
      SceneObject& o = s.CreateObject("Cue");
      cue = &o.AddComponent<ParkedCue>();
      cue->firstLevel = true;
      cue->pattern = s.CreateObject("InPattern");
      cue->badge = s.CreateObject("Badge");
      auto& chime = o.AddComponent<AudioSource>();
      // Chimes() counts plays of this clip by name, so a play at load would spoil the counts.
      chime.playOnWake = false;
      chime.clip = AudioClip::Silent("parked_in", 0.6f);
      cue->chime = chime;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
  }
  // The order here must match the names array in the test below, or a failure would name the wrong
  // flag.
  void Flags(const bool (&f)[6]) {
    manager->t0 = f[0], manager->t1 = f[1], manager->t2 = f[2];
    manager->t3 = f[3], manager->tFront = f[4], manager->tBack = f[5];
  }
  bool Showing() { return cue->Shown() && cue->pattern->ActiveSelf() && cue->badge->ActiveSelf(); }
  // Not simply the opposite of Showing(): with only the pattern or only the badge active, both are
  // false and either check fails.
  bool Hidden() {
    return !cue->Shown() && !cue->pattern->ActiveSelf() && !cue->badge->ActiveSelf();
  }
  int Chimes() { return test::Played(engine.Audio(), "parked_in"); }

  Engine engine;
  ParkingManager* manager = nullptr;
  ParkingM* place = nullptr;
  ParkedCue* cue = nullptr;
};

TEST_F(ParkedCueTest, ShownWhileAllSixFlagsAreSetAndHiddenOtherwise) {
  cue->manager = manager;
  const char* names[6] = {"t0", "t1", "t2", "t3", "tFront", "tBack"};
  engine.Frame();
  EXPECT_TRUE(Hidden()) << "none set";
  // Starts at -1 with nothing missing, then clears one flag at a time, 0 to 5. All six are set in
  // the first round only, so the cue comes in once and the chime count after the loop is 1.
  for (int missing = -1; missing < 6; ++missing) {
    bool flags[6] = {true, true, true, true, true, true};
    if (missing >= 0) flags[missing] = false;
    Flags(flags);
    engine.Frame();
    if (missing < 0)
      EXPECT_TRUE(Showing()) << "all six set";
    else
      EXPECT_TRUE(Hidden()) << names[missing] << " clear";
  }
  // In once so far; in again: one more chime, not one a frame.
  EXPECT_EQ(Chimes(), 1);
  // The last round left tBack clear, so this is a second coming in; the 30 frames after it add one
  // chime, not 30.
  Flags({true, true, true, true, true, true});
  engine.RunFrames(30);
  EXPECT_EQ(Chimes(), 2) << "once per coming in, not every frame";
}

TEST_F(ParkedCueTest, TheJeepPlaceAndTheSettingAlsoDecide) {
  // The manager stays unconnected: the place alone is enough to drive the cue.
  cue->place = place;
  place->t0 = place->t1 = place->t2 = place->t3 = place->tFront = place->tBack = true;
  engine.Frame();
  EXPECT_TRUE(Showing()) << "the jeep place's six markers";
  PrefStore& prefs = engine.Prefs();
  const std::string_view key = ParkingAidSettings::Key(ParkingAid::ParkedCue);
  // Written while the level runs: the cue must follow the stored setting by the next frame,
  // without a reload.
  prefs.SetInt(key, ParkingAidSettings::kOff);
  engine.Frame();
  EXPECT_TRUE(Hidden()) << "switched off";
  prefs.SetInt(key, ParkingAidSettings::kFirstLevels);
  cue->firstLevel = false;
  engine.Frame();
  EXPECT_TRUE(Hidden()) << "a later level, first levels only";
  // firstLevel is still false here, so this setting has to override it.
  prefs.SetInt(key, ParkingAidSettings::kAlways);
  engine.Frame();
  EXPECT_TRUE(Showing()) << "always";
  place->tBack = false;
  engine.Frame();
  EXPECT_TRUE(Hidden());
}

}  // namespace
}  // namespace ts
