#pragma once
// What plays the voices of the audio system: the SDL mixer in the window, or
// nothing (the silent device) headless. The audio system keeps the exact state;
// a device only follows it.

#include <cmath>
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace ts {

using VoiceId = uint64_t;

// The playback rates the mixer honours; anything else (0, negative, NaN) would
// stall a voice forever or run it backwards.
inline float ClampPitch(float pitch) {
  if (std::isnan(pitch)) return 1;
  return pitch < 0.05f ? 0.05f : pitch > 8.0f ? 8.0f : pitch;
}

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void StartVoice(VoiceId, const ClipRef&, float /*volume*/, bool /*loop*/,
                          float /*spatialBlend*/) {}
  virtual void StopVoice(VoiceId) {}
  virtual void SetVoiceVolume(VoiceId, float) {}
  // Playback rate: 1 as recorded, 2 an octave up and twice as fast.
  virtual void SetVoicePitch(VoiceId, float) {}
  virtual void SetPaused(bool) {}
};

}  // namespace ts
