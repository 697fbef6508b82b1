/*
 * On waking, spawns its template, if one is set, at its object's world pose.
 */
#include "platform/render/scenery.h"

#include "platform/core/scene.h"

namespace ts {

void Scenery::OnWake() {
  if (!look) return;
  SceneObject& o = Object();
  GetScene().Spawn(look, o.WorldPosition(), o.WorldRotation(), &o);
}

}  // namespace ts
