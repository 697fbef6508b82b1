#pragma once
// Owners of the Bullet objects that the engine's physics and vehicle
// components stand for. Their headers name the Bullet types without including
// Bullet; each type's delete is defined in bullet_deleter.cpp, where the types
// are complete.

#include <memory>

class btActionInterface;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btRaycastVehicle;

namespace ts {

class WheelRaycaster;

struct BulletDeleter {
  void operator()(btCollisionObject* object) const;
  void operator()(btRigidBody* body) const;
  void operator()(btCollisionShape* shape) const;
  void operator()(btCompoundShape* shape) const;
  void operator()(btRaycastVehicle* vehicle) const;
  void operator()(WheelRaycaster* raycaster) const;
};

template <class T>
using BulletPtr = std::unique_ptr<T, BulletDeleter>;

}  // namespace ts
