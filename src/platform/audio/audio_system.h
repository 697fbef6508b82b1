#pragma once
// Every voice that plays in the game, on the unscaled clock (sound does not slow
// down with the time scale), and the global listener pause, which holds every
// voice where it is. Tests read the state and the history of what played.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace ts {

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
    double played = 0;  // seconds of the clip heard so far (faster when pitched up)
  };
  struct Record {
    std::string clip;
    std::string source;  // path of the source's object
    bool oneShot = false;
  };

  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem();

  VoiceId Start(const void* source, std::string sourcePath, ClipRef clip, float volume, bool loop,
                bool oneShot, float spatialBlend, float pitch = 1);
  void Stop(VoiceId id);
  void StopAll(const void* source, bool mainOnly);
  void SetVolume(const void* source, float volume);
  // Main (not one-shot) voices of the source, like SetVolume.
  void SetPitch(const void* source, float pitch);
  bool IsPlaying(VoiceId id) const;
  bool AnyPlaying(const void* source) const;

  void SetListenerPaused(bool paused);
  bool ListenerPaused() const { return paused_; }

  // Ends voices that have played to their end.
  void Advance(float unscaledSeconds);

  const std::vector<Voice>& Voices() const { return voices_; }
  const std::vector<Record>& History() const { return history_; }
  bool IsClipPlaying(const std::string& clipName) const;
  // The new device picks up every voice still playing (from its start: a
  // device only switches when the window opens).
  void SetDevice(std::unique_ptr<AudioDevice> device);

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  std::vector<Record> history_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
};

}  // namespace ts
