#pragma once
// The wheel rays of a btRaycastVehicle: a wheel stands on solid colliders only,
// never on a trigger zone or on its own vehicle's colliders.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;

namespace ts {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  // `ownBody`: the user index that the vehicle's own collision objects share.
  WheelRaycaster(btCollisionWorld& world, int ownBody) : world_(world), ownBody_(ownBody) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  int ownBody_;
};

}  // namespace ts
