#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace ts {

SdlAudioDevice::SdlAudioDevice(Options options) : mixer_(options.sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  subsystem_ = true;

  SDL_AudioSpec want{};
  want.freq = options.sampleRate;
  want.format = options.format;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // Either sample format suits the mixer, so let the card pick the one it has.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FORMAT_CHANGE);
  if (device_ != 0 && got.format != AUDIO_F32SYS && got.format != AUDIO_S16SYS) {
    SDL_CloseAudioDevice(device_);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  }
  if (device_ == 0) return;
  format_ = got.format;
  scratch_.resize(2 * static_cast<size_t>(std::max<int>(got.samples, want.samples)));
  if (options.play) SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer outlives the audio thread.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrSilent(Options options) {
  auto device = std::make_unique<SdlAudioDevice>(options);
  if (device->IsOpen()) return device;
  Log::Notice(std::string("no audio device, playing silently: ") + SDL_GetError());
  return std::make_unique<AudioDevice>();
}

void SdlAudioDevice::Lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::StartVoice(VoiceId id, const ClipRef& clip, float volume, bool loop, float) {
  // Sound is heard the same from everywhere: the game's camera is never far
  // from the vehicle that makes it.
  Lock();
  mixer_.Start(id, clip, volume, loop);
  Unlock();
}

void SdlAudioDevice::StopVoice(VoiceId id) {
  Lock();
  mixer_.Stop(id);
  Unlock();
}

void SdlAudioDevice::SetVoiceVolume(VoiceId id, float volume) {
  Lock();
  mixer_.SetVolume(id, volume);
  Unlock();
}

void SdlAudioDevice::SetVoicePitch(VoiceId id, float pitch) {
  Lock();
  mixer_.SetPitch(id, pitch);
  Unlock();
}

void SdlAudioDevice::SetPaused(bool paused) {
  Lock();
  mixer_.SetPaused(paused);
  Unlock();
}

void SdlAudioDevice::Render(uint8_t* stream, int bytes) {
  Lock();
  Fill(stream, bytes);
  Unlock();
}

size_t SdlAudioDevice::VoiceCount() {
  Lock();
  size_t n = mixer_.Voices().size();
  Unlock();
  return n;
}

void SDLCALL SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioDevice*>(self)->Fill(stream, bytes);
}

void SdlAudioDevice::Fill(uint8_t* stream, int bytes) {
  if (bytes <= 0) return;
  const int sampleBytes = format_ == AUDIO_S16SYS ? 2 : 4;
  const int frames = bytes / (2 * sampleBytes);
  // Normally the buffer SDL asked for at open; a larger request grows it once.
  if (scratch_.size() < 2 * static_cast<size_t>(frames))
    scratch_.resize(2 * static_cast<size_t>(frames));
  mixer_.Mix(scratch_.data(), frames);
  const size_t samples = 2 * static_cast<size_t>(frames);
  if (format_ == AUDIO_S16SYS) {
    for (size_t i = 0; i < samples; ++i) {
      const auto s = static_cast<Sint16>(std::lround(scratch_[i] * 32767.0f));
      SDL_memcpy(stream + 2 * i, &s, 2);
    }
  } else {
    SDL_memcpy(stream, scratch_.data(), samples * 4);
  }
  // A ragged tail (never asked for by SDL) is silence rather than noise.
  const size_t written = samples * static_cast<size_t>(sampleBytes);
  if (written < static_cast<size_t>(bytes))
    SDL_memset(stream + written, 0, static_cast<size_t>(bytes) - written);
}

}  // namespace ts
