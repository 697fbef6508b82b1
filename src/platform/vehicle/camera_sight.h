#pragma once
// Lets a following camera see what is solid: it hands the FollowCamera of its
// object a line-of-sight test against the scene's physics, so a wall, a
// parked vehicle or a building between the camera and its target brings the
// camera in front of it. The target's own colliders (and what it tows) never
// block the view of it.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

class CameraSight : public Component {
 public:
  TS_COMPONENT(CameraSight)

  // Tags whose colliders are looked through, beside the target's own.
  std::vector<std::string> seeThrough{"Player", "Trailer"};

  void OnWake() override;

  // How far from `from` towards `to` nothing solid of the scene stands.
  float Clear(Vec3 from, Vec3 to);
};

}  // namespace ts
