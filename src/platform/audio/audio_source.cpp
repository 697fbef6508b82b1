/*
 * Starts and stops voices in the audio system for one component, using the component's own address
 * as the key that finds them again. Only the main voice's id is kept; one-shots are reached
 * through that key alone.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/scene_object.h"

namespace ts {

void AudioSource::Play() {
  if (!clip) return;
  if (main_) Audio().Stop(main_);
  main_ = Audio().Start(this, Object().Path(), clip, volume, loop, false, spatialBlend, pitch, bus);
}

void AudioSource::Stop() {
  if (!Woken()) return;
  // True spares the one-shots, which ring out.
  Audio().StopAll(this, true);
  main_ = 0;
}

bool AudioSource::IsPlaying() const { return Woken() && Audio().AnyPlaying(this); }

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  // Volume is fixed at the start, since SetVolume passes one-shots by.
  Audio().Start(this, Object().Path(), oneShot, volume * volumeScale, false, true, spatialBlend, 1,
                bus);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (Woken()) Audio().SetVolume(this, v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (Woken()) Audio().SetPitch(this, p);
}

void AudioSource::OnWake() {
  if (playOnWake && clip) Play();
}

void AudioSource::OnDisable() {
  Audio().StopAll(this, false);
  main_ = 0;
}

void AudioSource::OnDestroy() { Audio().StopAll(this, false); }

}  // namespace ts
