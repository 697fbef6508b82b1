/*
 * Polls the level's hit count and result windows each frame and plays the effect that fits a
 * change. HitsNow reads the count from the source chosen in hits, and hitsSeen_ keeps the last
 * reading. The first result window found open ends the watching for good.
 */
#include "level_ui/level_effects.h"

#include <vector>

#include "level/hit_counter.h"
#include "level/parking_manager.h"
#include "level_ui/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/vehicle/engine_sound.h"

namespace ts {

// A source that cannot be found yields the last count seen, so its absence neither fires a hit nor
// resets the count.
int LevelEffects::HitsNow() {
  switch (hits) {
    case Hits::Manager: {
      SceneObject* m = FindWithTag("Manager");
      const ParkingManager* manager = m ? m->GetComponent<ParkingManager>() : nullptr;
      return manager ? manager->CollisionCount : hitsSeen_;
    }
    case Hits::Jeep: {
      SceneObject* v = FindWithTag("Player");
      const HitCounter* counter = v ? v->GetComponent<HitCounter>() : nullptr;
      return counter ? counter->Count() : hitsSeen_;
    }
    case Hits::Course:
      // Health counts down, so the hits are what is gone: 2 left of 3 is 1 hit.
      return UIManager::instance ? UIManager::kHealth - UIManager::instance->collisionvalue
                                 : hitsSeen_;
    case Hits::None:
      break;
  }
  return 0;
}

bool LevelEffects::AnyShown(const std::vector<Handle<SceneObject>>& windows) {
  for (const auto& w : windows)
    if (w && w->ActiveInHierarchy()) return true;
  return false;
}

void LevelEffects::Hit() {
  // The picture of whichever camera is in use jolts.
  std::vector<FollowCamera*> rigs;
  for (auto& root : GetScene().Roots()) root->GetComponentsInChildren<FollowCamera>(rigs);
  for (FollowCamera* rig : rigs) {
    const Camera* c = rig->Object().GetComponent<Camera>();
    // A rig with no Camera on its own object is shaken too; only a disabled camera rules it out.
    if (!c || c->Enabled()) rig->Shake(shakeMetres, shakeSeconds);
  }
  if (sounds && hitClip) sounds->PlayOneShot(hitClip);
}

void LevelEffects::Win() {
  won_ = true;
  if (confetti) confetti->Burst();
  if (sounds && winClip) sounds->PlayOneShot(winClip);
}

void LevelEffects::Lose() {
  lost_ = true;
  // The engine dies with the level.
  if (SceneObject* v = FindWithTag("Player"))
    if (auto* engine = v->GetComponent<EngineSound>()) {
      engine->soundOff = true;
      if (AudioSource* hum = engine->audioSource.Get()) hum->SetVolume(0);
    }
  if (stopSign) stopSign->SetActive(true);
  if (sounds && lossClip) sounds->PlayOneShot(lossClip);
}

void LevelEffects::OnFrame() {
  if (won_ || lost_) return;
  const int now = HitsNow();
  // Hits come before the windows, so the hit that loses a level still jolts the picture. A rise of
  // several counts gives one jolt.
  if (now > hitsSeen_) Hit();
  hitsSeen_ = now;
  if (AnyShown(winWindows))
    Win();
  else if (AnyShown(lossWindows))
    Lose();
}

}  // namespace ts
