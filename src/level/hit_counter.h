#pragma once
// The hits of a jeep level, on each jeep: a touch of a cone, a parked vehicle
// or another obstacle counts once per 3 s for that obstacle, sounds the alarm
// and shows the count; the fourth loses the level through the UI's
// LevelFailed, as a vehicle-family level is lost at its fourth hit.

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class HitCounter : public Component {
 public:
  TS_COMPONENT(HitCounter)

  static constexpr double kQuietSeconds = 3;
  static constexpr int kLosingHit = 4;

  Handle<Label> hitsText;  // "hits 0 / 4"
  Handle<AudioSource> alarm;

  int Count() const { return count_; }
  static std::string Text(int hits);

  void OnStart() override;
  void OnContact(const Contact& contact) override;

 private:
  int count_ = 0;
  // When each obstacle last counted.
  std::vector<std::pair<Handle<SceneObject>, double>> counted_;
};

}  // namespace ts
