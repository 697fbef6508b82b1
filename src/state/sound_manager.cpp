#include "state/sound_manager.h"

#include "platform/core/log.h"

namespace ts {

void SoundManager::OnStart() { instance = this; }

// A scene that forgot the source stays silent rather than taking the game down.
void SoundManager::Play(const ClipRef& clip) {
  if (AudioSource* source = generalAudio.Get()) source->PlayOneShot(clip);
}

void SoundManager::ButtonClickSound() { Play(clickSound); }

void SoundManager::ConfitiSound() {
  Log::Write("clock sound");
  Play(confetiSound);
}

void SoundManager::FinalSound() {
  Log::Write("clock sound");
  Play(finalsound);
}

}  // namespace ts
