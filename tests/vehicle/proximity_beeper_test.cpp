// The parking sensor: how often it beeps for a distance, and on a real
// vehicle what it feels ahead and behind, shows on its bar and sounds.

#include "vehicle/proximity_beeper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/aid_track.h"
#include "support/sound_support.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {
namespace {

TEST(ProximityBeeper, BeepsComeFasterAsTheObstacleComesCloser) {
  const float range = 2.0f;
  const struct {
    float metres, interval;
  } cases[] = {
      {0.05f, 0},                           // touching: one unbroken sound
      {0.3f, 0},                            // the last few centimetres
      {0.31f, 0.1f + 0.7f * 0.01f / 1.7f},  // just beyond: the quickest beeps
      {0.5f, 0.1f + 0.7f * 0.2f / 1.7f},
      {1.15f, 0.45f},  // half way: half way between
      {1.8f, 0.1f + 0.7f * 1.5f / 1.7f},
      {1.999f, 0.8f},                    // at the edge: the slowest
      {2.0f, ProximityBeeper::kSilent},  // out of range
      {7.5f, ProximityBeeper::kSilent},
  };
  float last = 0;
  for (const auto& c : cases) {
    const float interval = ProximityBeeper::BeepInterval(c.metres, range);
    EXPECT_NEAR(interval, c.interval, 1e-3f) << c.metres << " m";
    if (interval != ProximityBeeper::kSilent) {
      EXPECT_GE(interval, last) << "never quicker further away, at " << c.metres << " m";
      last = interval;
    }
  }
}

class SensorOnTheLot : public ::testing::Test {
 protected:
  ProximityBeeper* sensor = nullptr;  // before the lot, which sets it
  SceneObject* bar = nullptr;
  test::AidTrack lot{[this](Scene& s) {
    SceneObject& o = s.CreateObject("Sensor");
    sensor = &o.AddComponent<ProximityBeeper>();
    sensor->firstLevel = true;
    sensor->range = 2;
    auto& beep = o.AddComponent<AudioSource>();
    beep.playOnWake = false;
    beep.clip = AudioClip::Silent("proximity_beep", 0.07f);
    sensor->beep = beep;
    auto& tone = s.CreateObject("Tone").AddComponent<AudioSource>();
    tone.playOnWake = false;
    tone.loop = true;
    tone.clip = AudioClip::Silent("proximity_tone", 1);
    sensor->tone = tone;
    bar = &s.CreateObject("Bar");
    sensor->bar = *bar;
    sensor->barFill = bar->AddComponent<Image>();
    sensor->distanceText = s.CreateObject("Text").AddComponent<Label>();
    bar->SetActive(false);
  }};

  int Beeps() { return test::Played(lot.engine.Audio(), "proximity_beep"); }
  std::string Text() const { return sensor->distanceText->text; }
};

// Something in front or, with the reverse gear in, behind: the distance from
// the bumper on the bar and in words; nothing in range: no bar.
TEST_F(SensorOnTheLot, FeelsTheNearestThingOnTheSideItGoesAndShowsIt) {
  lot.engine.Frame();
  EXPECT_FALSE(bar->ActiveSelf()) << "nothing near";
  SceneObject& ahead = lot.WallAt(1.0f);
  lot.engine.RunFrames(2);
  EXPECT_NEAR(sensor->Nearest(), 1.0f, 0.05f);
  EXPECT_FALSE(sensor->Behind());
  EXPECT_TRUE(bar->ActiveSelf());
  EXPECT_NEAR(sensor->barFill->fillAmount, 0.5f, 0.03f);
  EXPECT_EQ(Text(), "Ahead 1.0 m");

  lot.WallAt(0.6f, true);
  lot.input->ToggleReverse();
  lot.engine.RunFrames(2);
  EXPECT_TRUE(sensor->Behind());
  EXPECT_NEAR(sensor->Nearest(), 0.6f, 0.05f);
  EXPECT_EQ(Text(), "Behind 0.6 m");

  lot.engine.ActiveScene().Destroy(*lot.engine.ActiveScene().Find("Wall"));
  lot.input->ToggleReverse();
  lot.engine.RunFrames(2);
  (void)ahead;
  lot.engine.Prefs().SetInt(ParkingAidSettings::Key(ParkingAid::ProximityBeeps),
                            ParkingAidSettings::kOff);
  lot.engine.RunFrames(2);
  EXPECT_FALSE(bar->ActiveSelf()) << "switched off";
}

// Held still against the throttle, as a player edging up, the beeps come at
// the interval of the distance, and at the last few centimetres the tone
// sounds unbroken; standing without driving, it only shows.
TEST_F(SensorOnTheLot, BeepsAtTheDistancesIntervalWhileTheVehicleIsDriven) {
  const struct {
    float gap;
    int beeps;  // in 3 s
    bool tone;
  } cases[] = {{3.0f, 0, false}, {1.15f, 7, false}, {0.6f, 13, false}, {0.2f, 0, true}};
  for (const auto& c : cases) {
    SceneObject& wall = lot.WallAt(c.gap);
    lot.engine.RunFrames(2);
    const int before = Beeps();
    lot.engine.RunSeconds(1);
    EXPECT_EQ(Beeps(), before) << "standing, " << c.gap << " m";
    EXPECT_FALSE(sensor->tone->IsPlaying());
    lot.input->Throttle();
    lot.input->HandBrake(true);  // which holds it against the throttle
    lot.engine.RunSeconds(3);
    EXPECT_NEAR(Beeps() - before, c.beeps, 1) << c.gap << " m";
    EXPECT_EQ(sensor->tone->IsPlaying(), c.tone) << c.gap << " m";
    lot.input->HandBrake(false);
    lot.input->ThrottleRalease();
    lot.engine.ActiveScene().Destroy(wall);
    lot.engine.RunFrames(2);
    EXPECT_FALSE(sensor->tone->IsPlaying()) << "once it is clear";
  }
}

}  // namespace
}  // namespace ts
