#include "state/sound_manager.h"

#include "platform/core/log.h"

namespace ts {

void SoundManager::OnStart() { instance = this; }

void SoundManager::ButtonClickSound() { generalAudio->PlayOneShot(clickSound); }

void SoundManager::ConfitiSound() {
  Log::Write("clock sound");
  generalAudio->PlayOneShot(confetiSound);
}

void SoundManager::FinalSound() {
  Log::Write("clock sound");
  generalAudio->PlayOneShot(finalsound);
}

}  // namespace ts
