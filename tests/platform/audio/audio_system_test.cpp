// The audio system's volume per bus: what the device is told to play at.

#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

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

}  // namespace
}  // namespace ts
