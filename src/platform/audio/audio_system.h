#pragma once
// Every voice that plays in the game, on the unscaled clock (sound does not slow
// down with the time scale), and the global listener pause, which holds every
// voice where it is. Tests read the state and the recent history of what
// played. A voice is dropped once it has played to its end, and the history
// keeps only the last sounds started, so a long session holds no more than the
// sounds it is playing.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace ts {

// Which volume a voice follows: sound effects or music.
enum class AudioBus { Sound, Music };

class AudioSystem {
 public:
  struct Voice {
    VoiceId id = 0;
    const void* source = nullptr;
    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 1;
    bool loop = false;
    bool oneShot = false;
    AudioBus bus = AudioBus::Sound;
    double played = 0;    // seconds of the clip heard so far (faster when pitched up)
    bool hushed = false;  // silent while a scene is played aside of its own
  };
  struct Record {
    std::string clip;
    std::string source;  // path of the source's object
    bool oneShot = false;
  };

  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem();

  VoiceId Start(const void* source, std::string sourcePath, ClipRef clip, float volume, bool loop,
                bool oneShot, float spatialBlend, float pitch = 1, AudioBus bus = AudioBus::Sound);
  void Stop(VoiceId id);
  void StopAll(const void* source, bool mainOnly);
  void SetVolume(const void* source, float volume);
  // Main (not one-shot) voices of the source, like SetVolume.
  void SetPitch(const void* source, float pitch);
  bool IsPlaying(VoiceId id) const;
  bool AnyPlaying(const void* source) const;

  // The volume of every voice on `bus` is scaled by this, 0..1 (1 at start);
  // voices already playing follow at once. Voice::volume stays the source's own.
  void SetBusVolume(AudioBus bus, float volume);
  float BusVolume(AudioBus bus) const { return busVolume_[static_cast<int>(bus)]; }

  // Silences every voice playing now, which plays on unheard, or gives back
  // the voices silenced so: a scene played aside is heard without the one it
  // is played over. Voices started meanwhile are heard as usual.
  void HushAll(bool hush);

  void SetListenerPaused(bool paused);
  bool ListenerPaused() const { return paused_; }

  // Ends voices that have played to their end.
  void Advance(float unscaledSeconds);

  // The last kHistoryLength sounds started, oldest first.
  static constexpr size_t kHistoryLength = 1000;
  const std::vector<Voice>& Voices() const { return voices_; }
  const std::deque<Record>& History() const { return history_; }
  bool IsClipPlaying(const std::string& clipName) const;
  // The new device picks up every voice still playing (from its start: a
  // device only switches when the window opens).
  void SetDevice(std::unique_ptr<AudioDevice> device);

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  std::deque<Record> history_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  float busVolume_[2] = {1, 1};

  float Heard(const Voice& v) const { return v.hushed ? 0.0f : v.volume * BusVolume(v.bus); }
};

}  // namespace ts
