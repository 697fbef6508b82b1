#pragma once
// A closest-hit ray through the scene's physics that sees solid colliders
// only: trigger zones are never in its way, nor, when it is given a body's id,
// that body's own colliders.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace ts {

class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  SolidRay(const btVector3& from, const btVector3& to, int ignoredBody = 0)
      : ClosestRayResultCallback(from, to), ignoredBody_(ignoredBody) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;

 private:
  int ignoredBody_;
};

}  // namespace ts
