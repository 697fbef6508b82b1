#pragma once
// The voices the speakers are playing right now and the sum that fills the
// sound card's buffer. It knows nothing of SDL or threads, so the same code that
// the audio callback runs can be fed plain buffers.

#include <vector>

#include "platform/audio/audio_device.h"

namespace ts {

class AudioMixer {
 public:
  struct Voice {
    VoiceId id = 0;
    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double position = 0;  // in the clip's own samples
  };

  explicit AudioMixer(int outputRate = 44100) : outputRate_(outputRate) {}

  void Start(VoiceId id, ClipRef clip, float volume, bool loop);
  void Stop(VoiceId id);
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  // While paused the output is silent and every voice keeps its place.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  // Writes `frames` interleaved stereo frames (left, right), the sum of every
  // voice clipped to -1..1, and moves the voices on; voices that reach their
  // end are dropped.
  void Mix(float* out, int frames);

  int OutputRate() const { return outputRate_; }
  const std::vector<Voice>& Voices() const { return voices_; }

 private:
  Voice* Find(VoiceId id);

  int outputRate_;
  bool paused_ = false;
  std::vector<Voice> voices_;
};

}  // namespace ts
