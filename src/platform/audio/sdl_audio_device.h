#pragma once
// The speakers on the desktop (and phones): an SDL audio device whose callback
// mixes the voices the audio system starts. The game talks to it on the main
// thread and the callback runs on SDL's audio thread, so every change to the
// voices is made under the device's own lock.

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"

namespace ts {

// What the game asks of the sound card: 32-bit float or signed 16-bit samples.
// The card may give the other one; anything else SDL converts.
struct SdlAudioOptions {
  SDL_AudioFormat format = AUDIO_F32SYS;
  int sampleRate = 44100;
  int bufferFrames = 1024;
  // False keeps the callback from running, so a test can fill buffers itself.
  bool play = true;
};

class SdlAudioDevice : public AudioDevice {
 public:
  using Options = SdlAudioOptions;

  // Opens the default output device; IsOpen() tells whether that worked.
  explicit SdlAudioDevice(Options options);
  SdlAudioDevice() : SdlAudioDevice(Options{}) {}
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // The sound card, or silence with one log line when none can be opened.
  static std::unique_ptr<AudioDevice> OpenOrSilent(Options options = {});

  bool IsOpen() const { return device_ != 0; }
  SDL_AudioFormat Format() const { return format_; }
  int SampleRate() const { return mixer_.OutputRate(); }

  void StartVoice(VoiceId id, const ClipRef& clip, float volume, bool loop,
                  float spatialBlend) override;
  void StopVoice(VoiceId id) override;
  void SetVoiceVolume(VoiceId id, float volume) override;
  void SetVoicePitch(VoiceId id, float pitch) override;
  void SetPaused(bool paused) override;

  // Fills `bytes` of output in the device's format, taking the lock like the
  // game side does: what the audio thread hears, for tests and tools.
  void Render(uint8_t* stream, int bytes);
  size_t VoiceCount();

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int bytes);
  void Fill(uint8_t* stream, int bytes);  // the lock is held
  void Lock();
  void Unlock();

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioFormat format_ = AUDIO_F32SYS;
  bool subsystem_ = false;
  AudioMixer mixer_;
  std::vector<float> scratch_;
};

}  // namespace ts
