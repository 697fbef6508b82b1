#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace ts {
namespace {
btRigidBody* Bt(void* p) { return static_cast<btRigidBody*>(p); }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->KinematicChanged(*this);
}

Vec3 RigidBody::Velocity() const {
  return bulletBody_ ? FromBt(Bt(bulletBody_)->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
  if (!bulletBody_ || kinematic_) return;
  Bt(bulletBody_)->setLinearVelocity(ToBt(v));
}

Vec3 RigidBody::AngularVelocity() const {
  return bulletBody_ ? FromBt(Bt(bulletBody_)->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (!bulletBody_ || kinematic_) return;
  Bt(bulletBody_)->setAngularVelocity(ToBt(w));
}

void RigidBody::AddForce(Vec3 force) {
  if (!bulletBody_ || kinematic_) return;
  // Bullet clears forces after every step, so a force lasts one physics step.
  Bt(bulletBody_)->applyCentralForce(ToBt(force));
}

void RigidBody::Teleport(Vec3 position, Quat rotation) {
  Object().SetWorldPose(position, rotation);
  if (world_) world_->Teleported(*this);
}

void RigidBody::OnEnable() { GetScene().System<PhysicsWorld>().AddBody(*this); }

void RigidBody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace ts
