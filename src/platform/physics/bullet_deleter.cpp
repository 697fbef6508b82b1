/*
 * Deletes the objects that BulletPtr owns. Both includes are needed: they make the types complete
 * here, so each delete runs the real destructor, which a forward declaration alone could not
 * ensure.
 */
#include "platform/physics/bullet_deleter.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/wheel_raycaster.h"

namespace ts {

void BulletDeleter::operator()(btCollisionObject* object) const { delete object; }
void BulletDeleter::operator()(btRigidBody* body) const { delete body; }
void BulletDeleter::operator()(btCollisionShape* shape) const { delete shape; }
void BulletDeleter::operator()(btCompoundShape* shape) const { delete shape; }
void BulletDeleter::operator()(btRaycastVehicle* vehicle) const { delete vehicle; }
void BulletDeleter::operator()(WheelRaycaster* raycaster) const { delete raycaster; }

}  // namespace ts
