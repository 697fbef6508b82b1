#pragma once
// The rim chooser of a car showroom: four rim sets per car, bought with coins
// and chosen per car; the car on show wears the chosen set at once.

#include <cstdint>
#include <vector>

#include "garage/timed_message.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "platform/vehicle/rim_set.h"

namespace ts {

class RingSport : public Component {
 public:
  TS_COMPONENT(RingSport)

  Handle<RimSet> carRings;
  std::vector<int32_t> ringPrice;  // rim set 0..3
  Handle<Label> ScoreText;
  std::vector<Handle<SceneObject>> ringLocks;  // same order as the rim sets
  int carID = 0;
  // Says so when the coins do not cover a rim set; may be empty.
  Handle<TimedMessage> coinsShort;

  // Buys rim set `id` when the car lacks it and the coins cover it, then
  // chooses it.
  void SelectRing(int id);
  void CheakLocks();
  void LoadRings();

  void OnEnable() override;
  void OnStart() override;

 private:
  Routine StartSequence();
};

}  // namespace ts
