/*
 * Drops colliders before Bullet tests their shapes, so they can never become the closest hit.
 */
#include "platform/physics/solid_ray.h"

namespace ts {

bool SolidRay::needsCollision(btBroadphaseProxy* proxy) const {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object->hasContactResponse()) return false;
  // With the default id 0, no body is skipped.
  if (ignoredBody_ > 0 && object->getUserIndex() == ignoredBody_) return false;
  return ClosestRayResultCallback::needsCollision(proxy);
}

}  // namespace ts
