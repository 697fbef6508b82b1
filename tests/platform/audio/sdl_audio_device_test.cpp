// The real SDL audio device, opened on SDL's dummy driver so it runs without a
// sound card: formats, the game's audio system driving it, and the fallback to
// silence.

#include "platform/audio/sdl_audio_device.h"

#include <SDL_timer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Plays ramps through the SDL device and reads back what it renders, first by itself and then
// driven by an Engine. A ramp's value tells its position and its slope tells pitch times volume,
// so a few frames show whether a voice was held, sped up or turned down. Hear calls Render by hand
// and moves the voices on, so tests that compare values open the device with play off to be the
// only reader.
ClipRef Ramp(size_t n, float step) {
  auto c = std::make_shared<AudioClip>();
  c->name = "ramp";
  for (size_t i = 0; i < n; ++i) c->samples.push_back(step * static_cast<float>(i));
  c->length = static_cast<float>(n) / 44100.0f;
  return c;
}

// Left channel of `frames` frames rendered the way the audio thread asks.
std::vector<float> Hear(SdlAudioDevice& d, int frames) {
  // The device may open in another format than the one asked for, so the bytes are decoded by what
  // it reports.
  const bool s16 = d.Format() == AUDIO_S16SYS;
  std::vector<uint8_t> bytes(static_cast<size_t>(frames) * 2 * (s16 ? 2 : 4));
  d.Render(bytes.data(), static_cast<int>(bytes.size()));
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) {
    if (s16) {
      int16_t s;
      // A stereo frame is 4 bytes in 16-bit and 8 in float, hence the two strides. Copying the
      // bytes avoids reading a number through a pointer of the wrong type.
      std::memcpy(&s, bytes.data() + 4 * i, 2);
      left.push_back(static_cast<float>(s) / 32767.0f);
    } else {
      float s;
      std::memcpy(&s, bytes.data() + 8 * i, 4);
      left.push_back(s);
    }
  }
  return left;
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  // Must be set before a device is opened, as SDL picks its driver when audio starts. TearDown
  // removes it so that other tests are not affected.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioDeviceTest, OpensInEitherSampleFormatAndMixes) {
  for (SDL_AudioFormat format : {SDL_AudioFormat(AUDIO_F32SYS), SDL_AudioFormat(AUDIO_S16SYS)}) {
    SdlAudioOptions options;
    options.format = format;
    options.play = false;
    SdlAudioDevice d(options);
    ASSERT_TRUE(d.IsOpen()) << SDL_GetError();
    EXPECT_EQ(d.SampleRate(), 44100);
    ASSERT_TRUE(d.Format() == AUDIO_F32SYS || d.Format() == AUDIO_S16SYS);
    d.StartVoice(1, Ramp(100, 0.005f), 1, false, 1);
    d.StartVoice(2, Ramp(100, 0.005f), 0.5f, false, 1);
    auto out = Hear(d, 120);
    // 10 x 0.005 at full volume plus the same at half is 0.05 + 0.025. The tolerance is wider than
    // one 16-bit step, about 0.00003.
    EXPECT_NEAR(out[10], 0.075f, 1e-4);
    EXPECT_NEAR(out[110], 0.0f, 1e-4);
    EXPECT_EQ(d.VoiceCount(), 0u);
  }
}

TEST_F(SdlAudioDeviceTest, FollowsTheGamesAudioSystem) {
  SdlAudioOptions held;
  held.play = false;
  auto owned = std::make_unique<SdlAudioDevice>(held);
  // Taken before ownership moves to the engine; it stays valid only as long as the engine keeps
  // this device.
  SdlAudioDevice& device = *owned;
  ASSERT_TRUE(device.IsOpen());
  EngineOptions options;
  options.audio = std::move(owned);
  Engine engine(std::move(options));
  auto& hum = engine.ActiveScene().CreateObject("Engine").AddComponent<AudioSource>();
  hum.clip = Ramp(1000, 0.0005f);
  hum.loop = true;
  hum.Play();
  EXPECT_NEAR(Hear(device, 10)[5], 0.0025f, 1e-5);

  // The listener pause silences everything and holds each voice's place.
  engine.Audio().SetListenerPaused(true);
  for (float s : Hear(device, 256)) ASSERT_EQ(s, 0.0f);
  engine.Audio().SetListenerPaused(false);
  // The first Hear used ten frames and the 256 paused ones none, so this is sample 10: 10 x
  // 0.0005.
  EXPECT_NEAR(Hear(device, 1)[0], 0.005f, 1e-5);

  // The engine hum follows speed through its pitch.
  hum.SetPitch(2);
  auto fast = Hear(device, 3);
  // The difference between neighbours gives the rate whatever the position: two samples a frame, 2
  // x 0.0005.
  EXPECT_NEAR(fast[2] - fast[1], 0.001f, 1e-5);
  hum.SetVolume(0.5f);
  auto quiet = Hear(device, 2);
  // Pitch 2 and volume 0.5 cancel out in the slope, which also shows that setting the volume left
  // the pitch alone.
  EXPECT_NEAR(quiet[1] - quiet[0], 0.0005f, 1e-5);

  hum.Stop();
  EXPECT_EQ(device.VoiceCount(), 0u);
}

TEST_F(SdlAudioDeviceTest, DeviceOpenedLaterPicksUpWhatIsPlaying) {
  Engine engine;  // silent, as before the window opens
  auto& ambient = engine.ActiveScene().CreateObject("Ambient").AddComponent<AudioSource>();
  ambient.clip = Ramp(1000, 0.0005f);
  ambient.loop = true;
  ambient.pitch = 2;
  ambient.Play();
  // Paused while there is still no real device, so the new one can learn of it only from
  // SetDevice.
  engine.Audio().SetListenerPaused(true);

  SdlAudioOptions held;
  held.play = false;
  auto owned = std::make_unique<SdlAudioDevice>(held);
  SdlAudioDevice& device = *owned;
  engine.Audio().SetDevice(std::move(owned));
  EXPECT_EQ(device.VoiceCount(), 1u);
  EXPECT_EQ(Hear(device, 4)[3], 0.0f) << "the pause carries over";
  engine.Audio().SetListenerPaused(false);
  auto out = Hear(device, 4);
  EXPECT_NEAR(out[1] - out[0], 0.001f, 1e-5) << "and so does the pitch";
}

TEST_F(SdlAudioDeviceTest, PlaysFromItsOwnThread) {
  SdlAudioDevice d;
  ASSERT_TRUE(d.IsOpen());
  // 64 samples last about 1.5 ms. The loop below waits up to 2 s for the audio thread and leaves
  // as soon as the voice is gone.
  d.StartVoice(1, Ramp(64, 0.001f), 1, false, 1);
  // The dummy driver calls back at the card's pace: the short voice is used up.
  for (int i = 0; i < 200 && d.VoiceCount() > 0; ++i) SDL_Delay(10);
  EXPECT_EQ(d.VoiceCount(), 0u);
}

TEST_F(SdlAudioDeviceTest, WithoutAnyDeviceFallsBackToSilenceWithOneLine) {
  // Replaces the dummy driver from SetUp with a name SDL does not know, so opening fails.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log::Clear();
  auto device = SdlAudioDevice::OpenOrSilent();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(dynamic_cast<SdlAudioDevice*>(device.get()), nullptr);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].rfind("no audio device, playing silently", 0), 0u) << Log::Lines()[0];
  device->StartVoice(1, Ramp(10, 0.1f), 1, true, 1);  // harmless
}

TEST(AudioSystemPitch, PitchedUpOneShotEndsSooner) {
  struct Case {
    float pitch;
    double seconds;
    bool playing;
  };
  // A one-second clip lasts 1 / pitch seconds: 0.5 s at pitch 2, so it is over by 0.6, and 2 s at
  // pitch 0.5, so it plays at 1.5 and is over by 2.1.
  for (Case c :
       {Case{1, 0.9, true}, Case{2, 0.6, false}, Case{0.5f, 1.5, true}, Case{0.5f, 2.1, false}}) {
    Engine engine;
    auto& src = engine.ActiveScene().CreateObject("Horn").AddComponent<AudioSource>();
    src.clip = AudioClip::Silent("beep", 1);
    src.pitch = c.pitch;
    src.Play();
    engine.RunSeconds(c.seconds);
    EXPECT_EQ(src.IsPlaying(), c.playing) << c.pitch << " after " << c.seconds;
  }
}

}  // namespace
}  // namespace ts
