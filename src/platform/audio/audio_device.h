#pragma once
// What plays the voices of the audio system: the SDL mixer in the window, or
// nothing (the silent device) headless. The audio system keeps the exact state;
// a device only follows it.

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace ts {

using VoiceId = uint64_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void StartVoice(VoiceId, const ClipRef&, float /*volume*/, bool /*loop*/, float /*spatialBlend*/) {}
  virtual void StopVoice(VoiceId) {}
  virtual void SetVoiceVolume(VoiceId, float) {}
  virtual void SetPaused(bool) {}
};

}  // namespace ts
