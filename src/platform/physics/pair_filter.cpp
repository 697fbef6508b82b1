/*
 * Decides for Bullet's broadphase whether two proxies may become a pair.
 */
#include "platform/physics/pair_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace ts {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  // Index 0 means no body, so equality counts only for positive values: 3 with 3 is refused, 3
  // with 4 passes.
  return objectA->getUserIndex() <= 0 || objectA->getUserIndex() != objectB->getUserIndex();
}

}  // namespace ts
