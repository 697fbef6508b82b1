#pragma once
// The rims a car template carries: four sets, each one rim object per wheel.
// When the car appears it puts on `chosenSet`, which its builder fills in.

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class RimSet : public Component {
 public:
  TS_COMPONENT(RimSet)

  static constexpr int kSets = 4;

  std::array<std::vector<Handle<SceneObject>>, kSets> rimSets;
  int chosenSet = 0;  // put on when the car wakes

  // Shows rim set `set` wheel by wheel and hides the other sets' rim on the
  // same wheel. A set outside 0..3 changes nothing.
  void Show(int set);

  void OnWake() override;
};

}  // namespace ts
