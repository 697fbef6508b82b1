#pragma once
// Sound for tests of scenes with clicking buttons: a sound player with a
// silent click, and how often a clip has been played.

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "state/sound_manager.h"

namespace ts::test {

// "SoundManager" with a silent click; further components can go on its object.
inline SoundManager& AddClickPlayer(Scene& scene) {
  SceneObject& o = scene.CreateObject("SoundManager");
  auto& source = o.AddComponent<AudioSource>();
  source.playOnWake = false;
  auto& sound = o.AddComponent<SoundManager>();
  sound.generalAudio = source;
  sound.clickSound = AudioClip::Silent("click", 0.05f);
  return sound;
}

inline int Played(const AudioSystem& audio, std::string_view clip) {
  int n = 0;
  for (const auto& record : audio.History())
    if (record.clip == clip) ++n;
  return n;
}

}  // namespace ts::test
