#include "platform/physics/wheel_raycaster.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/solid_ray.h"

namespace ts {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  SolidRay ray(from, to, ownBody_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Bullet pushes back on the ground object as a rigid body; static ground is a
  // plain collision object, so it stands in as Bullet's fixed body.
  if (const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject))
    return const_cast<btRigidBody*>(body);
  return &btTypedConstraint::getFixedBody();
}

}  // namespace ts
