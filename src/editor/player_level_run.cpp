/*
 * Times a player's level from OnStart and looks for the win on each frame until it comes. The win
 * is taken once: OnFrame latches won_, fixes the seconds, then compares them with the stored best
 * and writes the result on the window's label. CheckWon only reads the state that the level's own
 * components keep.
 */
#include "editor/player_level_run.h"

#include <cstdio>

#include "level/parking_manager.h"
#include "level_ui/collide_effect.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

std::string SecondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

bool PlayerLevelRun::KeptWhilePlaying(std::string_view key) {
  using namespace pref_keys;
  // The settings (the pause panel has them), and the controls card seen once.
  static constexpr std::string_view kSettings[] = {
      kDrivingScheme,    kAmbientSound, kSoundVolume,     kMusicVolume,
      kSteerSensitivity, kVibration,    kGraphicsQuality, kAidGuideLines,
      kAidBeeps,         kAidParkedCue, kGhost,           kControlsCardShown};
  for (std::string_view s : kSettings)
    if (key == s) return true;
  // A key shorter than the prefix gives a shorter piece and simply does not match. A best time
  // gets past the sandbox only if bestKey starts with this prefix.
  return key.substr(0, kMyLevelPrefix.size()) == kMyLevelPrefix;
}

void PlayerLevelRun::OnStart() { startedAt_ = Time().Now(); }

bool PlayerLevelRun::CheckWon() const {
  Scene& scene = GetScene();
  if (course) {
    const SceneObject* player = scene.FindWithTag("Player");
    const CollideEffect* effect = player ? player->GetComponent<CollideEffect>() : nullptr;
    // Finishing already counts, so the time does not include the stretch between it and Complete.
    return effect && (effect->State() == CollideEffect::Run::Finishing ||
                      effect->State() == CollideEffect::Run::Complete);
  }
  const SceneObject* managerObject = scene.FindWithTag("Manager");
  const ParkingManager* manager =
      managerObject ? managerObject->GetComponent<ParkingManager>() : nullptr;
  return manager && manager->Finished() && !manager->Failed();
}

void PlayerLevelRun::OnFrame() {
  if (won_ || !CheckWon()) return;
  won_ = true;
  seconds_ = Time().Now() - startedAt_;
  if (bestKey.empty()) {
    if (bestText) bestText->text = "Your time " + SecondsText(seconds_);
    return;
  }
  PrefStore& prefs = Prefs();
  // Whether a best exists, and what it was, must be read before the write below. With 40.0 stored,
  // a run of 38.5 shows "a new best" and one of 41.2 shows "best 40.0 s"; an equal time is not
  // better.
  const bool first = !prefs.HasKey(bestKey);
  const float best = prefs.GetFloat(bestKey);
  const bool better = first || seconds_ < best;
  if (better) prefs.SetFloat(bestKey, static_cast<float>(seconds_));
  if (bestText)
    bestText->text = "Your time " + SecondsText(seconds_) +
                     (better ? (first ? "" : ", a new best") : ", best " + SecondsText(best));
}

}  // namespace ts
