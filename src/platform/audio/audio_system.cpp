/*
 * Keeps the list of playing voices and passes each change on to the device, so queries are
 * answered from the list and never from the device. Start adds a voice and a history record, the
 * setters rewrite matching voices, and Advance retires voices whose clip has run out. Volumes
 * reach the device through Heard, which applies hush and bus volume.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace ts {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // The base class ignores every call, so the other methods use device_ without a null check.
  if (!device_) device_ = std::make_unique<AudioDevice>();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<AudioDevice>();
  // Pause is handed over before the voices, so a paused game's voices start held.
  device_->SetPaused(paused_);
  for (const Voice& v : voices_) {
    device_->StartVoice(v.id, v.clip, Heard(v), v.loop, v.spatialBlend);
    if (v.pitch != 1) device_->SetVoicePitch(v.id, v.pitch);
  }
}

VoiceId AudioSystem::Start(const void* source, std::string sourcePath, ClipRef clip, float volume,
                           bool loop, bool oneShot, float spatialBlend, float pitch, AudioBus bus) {
  // Advance reads the clip's length unchecked, so no voice may lack one. Ids start at 1, so 0
  // matches no voice.
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.source = source;
  v.clip = clip;
  v.volume = volume;
  v.pitch = pitch;
  v.spatialBlend = spatialBlend;
  v.loop = loop;
  v.oneShot = oneShot;
  v.bus = bus;
  voices_.push_back(v);
  if (history_.size() >= kHistoryLength) history_.pop_front();
  history_.push_back({clip->name, std::move(sourcePath), oneShot});
  device_->StartVoice(v.id, clip, Heard(v), loop, spatialBlend);
  if (pitch != 1) device_->SetVoicePitch(v.id, pitch);
  return v.id;
}

void AudioSystem::Stop(VoiceId id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  device_->StopVoice(id);
  voices_.erase(it);
}

void AudioSystem::StopAll(const void* source, bool mainOnly) {
  // The device is told inside the predicate, while the voice's id can still be read.
  std::erase_if(voices_, [&](const Voice& v) {
    bool match = v.source == source && (!mainOnly || !v.oneShot);
    if (match) device_->StopVoice(v.id);
    return match;
  });
}

void AudioSystem::SetVolume(const void* source, float volume) {
  for (auto& v : voices_)
    if (v.source == source && !v.oneShot) {
      v.volume = volume;
      device_->SetVoiceVolume(v.id, Heard(v));
    }
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
  // NaN is caught first because clamp would let it through.
  volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  float& current = busVolume_[static_cast<int>(bus)];
  if (current == volume) return;
  current = volume;
  // A voice at 0.8 on a bus now at 0.5 is sent as 0.4; a hushed one stays at 0.
  for (const Voice& v : voices_)
    if (v.bus == bus) device_->SetVoiceVolume(v.id, Heard(v));
}

void AudioSystem::SetPitch(const void* source, float pitch) {
  for (auto& v : voices_)
    if (v.source == source && !v.oneShot) {
      v.pitch = pitch;
      device_->SetVoicePitch(v.id, pitch);
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

bool AudioSystem::AnyPlaying(const void* source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source; });
}

bool AudioSystem::IsClipPlaying(const std::string& clipName) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.clip && v.clip->name == clipName; });
}

void AudioSystem::HushAll(bool hush) {
  for (Voice& v : voices_) {
    if (v.hushed == hush) continue;
    v.hushed = hush;
    device_->SetVoiceVolume(v.id, Heard(v));
  }
}

void AudioSystem::SetListenerPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  device_->SetPaused(paused);
}

void AudioSystem::Advance(float unscaledSeconds) {
  if (paused_) return;
  std::erase_if(voices_, [&](Voice& v) {
    // A pitched-up clip is used up sooner, at the rate the mixer plays it.
    v.played += unscaledSeconds * ClampPitch(v.pitch);
    // A 2 s clip at pitch 2 gains 1 s per half-second step and ends on the second. A looping voice
    // stays until it is stopped.
    bool ended = !v.loop && v.played >= v.clip->length;
    if (ended) device_->StopVoice(v.id);
    return ended;
  });
}

}  // namespace ts
