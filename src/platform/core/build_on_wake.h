#pragma once
// Builds its object's contents from a prefab the first time the object wakes
// (is first active in the scene), so a hidden part of a scene can stay plain
// data until it is shown. What it builds wakes only once all of it is built,
// as in a scene being loaded, so no part sees another half made.

#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace ts {

class BuildOnWake : public Component {
 public:
  TS_COMPONENT(BuildOnWake)

  Prefab content;  // built under this component's object, then let go

  bool Built() const { return built_; }
  void OnWake() override;

 private:
  bool built_ = false;
};

}  // namespace ts
