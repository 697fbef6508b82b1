/*
 * Button and toggle handlers change the count, the held flag, the time scale and the sound, and
 * OnFrame turns the held flag into a growing bar; label, bar, panel and SoundManager are tested
 * before use, so a scene may lack them.
 */
#include "app/sandbox_counter.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_state.h"
#include "state/sound_manager.h"

namespace ts {

void SandboxCounter::Count() {
  ++count_;
  if (countText) countText->text = std::to_string(count_);
  if (SoundManager::instance) SoundManager::instance->ButtonClickSound();
  Log::Write("clicked " + std::to_string(count_));
}

void SandboxCounter::Hold(bool held) { held_ = held; }

void SandboxCounter::Pause() {
  Time().SetScale(0);
  if (pausePanel) pausePanel->SetActive(true);
}

void SandboxCounter::Resume() {
  Time().SetScale(1);
  if (pausePanel) pausePanel->SetActive(false);
}

void SandboxCounter::SetSound(bool on) {
  Audio().SetListenerPaused(!on);
  Log::Write(on ? "sound on" : "sound off");
}

void SandboxCounter::OnFrame() {
  // At the default 0.5 per second an empty bar fills in 2 s and stops at 1; letting go keeps its
  // level.
  if (held_ && bar)
    bar->fillAmount = std::min(1.0f, bar->fillAmount + fillPerSecond * Time().Delta());
  if (Input().GetKey(Key::E)) Log::Write("E held at count " + std::to_string(count_));
}

}  // namespace ts
