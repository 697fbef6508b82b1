/*
 * Sums the playing voices into one interleaved stereo buffer. Start, Stop and the setters edit the
 * voice list by id; Mix reads each voice at a fractional position, moves it on and then erases the
 * finished ones. Nothing here locks, so calls from different threads must be serialised by the
 * caller.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 4.0f); }

// A clip without samples (made for headless runs) still takes its time.
double ClipFrames(const AudioClip& c) {
  return c.samples.empty() ? std::max(0.0, double(c.length) * c.sampleRate)
                           : double(c.samples.size());
}
}  // namespace

void AudioMixer::Start(VoiceId id, ClipRef clip, float volume, bool loop) {
  if (!clip) return;
  // An id stands for at most one voice, so starting it again replaces the old one from the
  // beginning.
  Stop(id);
  Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.volume = ClampVolume(volume);
  v.loop = loop;
  voices_.push_back(std::move(v));
}

void AudioMixer::Stop(VoiceId id) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
  if (Voice* v = Find(id)) v->pitch = ClampPitch(pitch);
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  if (paused_) return;

  for (auto& v : voices_) {
    const AudioClip& clip = *v.clip;
    const double n = ClipFrames(clip);
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output steps by 1.
    const double step = double(ClampPitch(v.pitch)) * clip.sampleRate / outputRate_;
    if (n <= 0 || step <= 0) {
      // Counts as finished: erased below unless it loops.
      v.position = n;
      continue;
    }
    const size_t count = clip.samples.size();
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.loop) break;
        // Keeps the overshoot so a loop stays in time: with n = 100, position 100.5 becomes 0.5.
        v.position = std::fmod(v.position, n);
      }
      if (count > 0) {
        const size_t a = static_cast<size_t>(v.position);
        const double frac = v.position - double(a);
        // The sample after the last one is the first again on a loop, silence otherwise.
        const float next = a + 1 < count ? clip.samples[a + 1] : (v.loop ? clip.samples[0] : 0.0f);
        const float s =
            static_cast<float>(clip.samples[a] + (next - clip.samples[a]) * frac) * v.volume;
        out[2 * i] += s;
        out[2 * i + 1] += s;
      }
      v.position += step;
    }
  }
  std::erase_if(voices_,
                [](const Voice& v) { return !v.loop && v.position >= ClipFrames(*v.clip); });
  // Clamped after the sum, not per voice: 0.8 + 0.7 comes out as 1.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace ts
