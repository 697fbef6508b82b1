#pragma once
// The one sound player of a scene with clicking buttons: the click and the two
// level-result sounds, all as overlapping one-shots on one source.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class SoundManager : public Component {
 public:
  TS_COMPONENT(SoundManager)

  Handle<AudioSource> generalAudio;
  ClipRef clickSound;
  ClipRef confetiSound;
  ClipRef finalsound;
  // The running scene's player; set when it starts, empty once it is destroyed.
  static inline Handle<SoundManager> instance;

  void ButtonClickSound();
  void ConfitiSound();
  void FinalSound();

  void OnStart() override;

 private:
  void Play(const ClipRef& clip);
};

// The click of a pressed button, through the running scene's sound player; a
// scene without one stays silent.
inline void PlayButtonClick() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ButtonClickSound();
}

}  // namespace ts
