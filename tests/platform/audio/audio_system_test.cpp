// The audio system: the volume per bus that the device is told to play at, and
// what a long session keeps.

#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace ts {
namespace {

// Remembers the volume the device was last given for each voice.
class VolumeDevice : public AudioDevice {
 public:
  explicit VolumeDevice(std::map<VoiceId, float>& heard) : heard_(heard) {}
  void StartVoice(VoiceId id, const ClipRef&, float volume, bool, float) override {
    heard_[id] = volume;
  }
  void SetVoiceVolume(VoiceId id, float volume) override { heard_[id] = volume; }
  void StopVoice(VoiceId id) override { heard_.erase(id); }

 private:
  std::map<VoiceId, float>& heard_;
};

TEST(AudioSystem, BusVolumeScalesItsVoicesOnly) {
  std::map<VoiceId, float> heard;
  AudioSystem audio(std::make_unique<VolumeDevice>(heard));
  ClipRef clip = AudioClip::Silent("tune", 5);
  int a = 0, b = 0;
  VoiceId music = audio.Start(&a, "/Music", clip, 0.8f, true, false, 0, 1, AudioBus::Music);
  VoiceId click = audio.Start(&b, "/Sound", clip, 0.5f, false, true, 0);
  EXPECT_FLOAT_EQ(heard[music], 0.8f);

  audio.SetBusVolume(AudioBus::Music, 0.5f);
  EXPECT_FLOAT_EQ(heard[music], 0.4f);
  EXPECT_FLOAT_EQ(heard[click], 0.5f);
  EXPECT_FLOAT_EQ(audio.Voices().front().volume, 0.8f);  // the source's own stays

  // The source's own volume and later voices go through the bus too.
  audio.SetVolume(&a, 0.6f);
  EXPECT_FLOAT_EQ(heard[music], 0.3f);
  VoiceId again = audio.Start(&a, "/Music", clip, 1, false, true, 0, 1, AudioBus::Music);
  EXPECT_FLOAT_EQ(heard[again], 0.5f);

  const struct {
    float set, kept;
  } ends[] = {{-1, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const auto& e : ends) {
    audio.SetBusVolume(AudioBus::Sound, e.set);
    EXPECT_FLOAT_EQ(audio.BusVolume(AudioBus::Sound), e.kept);
    EXPECT_FLOAT_EQ(heard[click], 0.5f * e.kept);
  }

  // A new device starts what is playing at the volume heard.
  std::map<VoiceId, float> later;
  audio.SetDevice(std::make_unique<VolumeDevice>(later));
  EXPECT_FLOAT_EQ(later[music], 0.3f);
}

// A long session: every finished one-shot goes, and the history keeps only the
// last sounds started, so memory stays flat however long the player clicks.
TEST(AudioSystem, ASessionOfClicksHoldsOnlyWhatStillPlays) {
  AudioSystem audio(nullptr);
  const ClipRef click = AudioClip::Silent("click", 0.1f);
  const ClipRef hum = AudioClip::Silent("engine", 1);
  const int source = 0;
  audio.Start(&source, "/Car", hum, 1, true, false, 1);
  const size_t clicks = AudioSystem::kHistoryLength * 3;
  for (size_t i = 0; i < clicks; ++i) {
    audio.Start(&source, "/Canvas/Pause", click, 1, false, true, 0);
    audio.Advance(0.05f);
    if (i % 2 == 1) audio.Advance(0.2f);
  }
  audio.Advance(0.2f);
  ASSERT_EQ(audio.Voices().size(), 1u) << "finished one-shots are dropped";
  EXPECT_EQ(audio.Voices()[0].clip, hum) << "a looping voice plays on";
  ASSERT_EQ(audio.History().size(), AudioSystem::kHistoryLength);
  EXPECT_EQ(audio.History().back().clip, "click");
  EXPECT_EQ(audio.History().back().source, "/Canvas/Pause");
}

TEST(AudioSystem, AOneShotStartedWhileTheListenerIsPausedPlaysOutAfterTheResume) {
  AudioSystem audio(nullptr);
  const int source = 0;
  audio.SetListenerPaused(true);
  const VoiceId id = audio.Start(&source, "/Canvas/PauseMenu/Buttons/Resume",
                                 AudioClip::Silent("click", 0.1f), 1, false, true, 0);
  audio.Advance(1);
  EXPECT_TRUE(audio.IsPlaying(id)) << "held where it is while paused";
  audio.SetListenerPaused(false);
  audio.Advance(0.04f);
  EXPECT_TRUE(audio.IsPlaying(id));
  audio.Advance(0.1f);
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_TRUE(audio.Voices().empty());
}

}  // namespace
}  // namespace ts
