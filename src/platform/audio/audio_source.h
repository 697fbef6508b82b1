#pragma once
// A sound source on a scene object: one main clip (Play/Stop, optionally
// looping) and any number of overlapping one-shots.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace ts {

class AudioSource : public Component {
 public:
  TS_COMPONENT(AudioSource)

  ClipRef clip;
  float volume = 1;
  float pitch = 1;  // playback rate of the main clip (engine hum follows speed)
  bool loop = false;
  float spatialBlend = 1;  // 0: heard the same everywhere, 1: fully 3D
  bool playOnWake = true;
  AudioBus bus = AudioBus::Sound;  // whose volume setting it follows

  void Play();
  void Stop();
  // True while the main clip or any one-shot of this source is heard.
  bool IsPlaying() const;
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);
  void SetVolume(float v);
  void SetPitch(float p);

  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceId main_ = 0;
};

}  // namespace ts
