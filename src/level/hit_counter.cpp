/*
 * Narrows contacts down to tagged obstacles, gives each its own quiet period, and updates the
 * count, alarm and label for the hits that pass. At the losing hit it makes the vehicle kinematic
 * before telling the UI; later contacts are ignored.
 */
#include "level/hit_counter.h"

#include <algorithm>
#include <string>

#include "front_end/ui.h"
#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace ts {

namespace {

bool IsObstacle(const SceneObject& o) {
  return o.CompareTag("Cones") || o.CompareTag("vlc") || o.CompareTag("Obstacles");
}

}  // namespace

std::string HitCounter::Text(int hits) {
  // The same words as the other levels' counter: the hit that loses is the limit.
  return "hits " + std::to_string(hits) + " / " + std::to_string(kLosingHit);
}

void HitCounter::OnStart() {
  if (hitsText) hitsText->text = Text(count_);
}

void HitCounter::OnContact(const Contact& contact) {
  if (!contact.other || count_ >= kLosingHit) return;
  SceneObject& obstacle = contact.OtherObject();
  if (!IsObstacle(obstacle)) return;
  const double now = Time().Now();
  auto it = std::find_if(counted_.begin(), counted_.end(),
                         [&](const auto& entry) { return entry.first.Get() == &obstacle; });
  if (it != counted_.end()) {
    // A touch inside the quiet period leaves the stored time alone, so the period runs from the
    // last counted hit: touches at 0, 2 and 3.5 s count twice.
    if (now - it->second < kQuietSeconds) return;
    it->second = now;
  } else {
    counted_.emplace_back(Handle<SceneObject>(&obstacle), now);
  }
  ++count_;
  if (alarm) alarm->Play();
  if (hitsText) hitsText->text = Text(count_);
  if (count_ < kLosingHit) return;
  MakeVehicleKinematic(GetScene());
  if (UI* ui = UI::instance.Get()) ui->LevelFailed();
}

}  // namespace ts
