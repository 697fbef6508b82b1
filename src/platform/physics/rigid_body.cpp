/*
 * Passes velocities, forces and poses on to the Bullet body, and takes the component in and out of
 * PhysicsWorld. The world makes bulletBody_ on entry and frees it on leaving; outside that span
 * velocities read as zero, and setting them or adding force does nothing.
 */
#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace ts {

RigidBody::~RigidBody() {
  // Normally out by its OnDisable; never freed while Bullet still steps it.
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  // Set before the world is told, because InsertBody reads it; outside the world it simply applies
  // at the next entry.
  kinematic_ = kinematic;
  if (world_) world_->KinematicChanged(*this);
}

Vec3 RigidBody::Velocity() const {
  return bulletBody_ ? FromBt(bulletBody_->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
  if (!bulletBody_ || kinematic_) return;
  bulletBody_->activate(true);
  bulletBody_->setLinearVelocity(ToBt(v));
}

Vec3 RigidBody::AngularVelocity() const {
  return bulletBody_ ? FromBt(bulletBody_->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (!bulletBody_ || kinematic_) return;
  bulletBody_->activate(true);
  bulletBody_->setAngularVelocity(ToBt(w));
}

void RigidBody::AddForce(Vec3 force) {
  if (!bulletBody_ || kinematic_) return;
  // Bullet clears forces after every step, so a force lasts one physics step.
  bulletBody_->activate(true);
  bulletBody_->applyCentralForce(ToBt(force));
}

void RigidBody::Teleport(Vec3 position, Quat rotation) {
  // The object moves first, since Teleported copies its pose into Bullet.
  Object().SetWorldPose(position, rotation);
  if (world_) world_->Teleported(*this);
}

void RigidBody::OnEnable() { GetScene().System<PhysicsWorld>().AddBody(*this); }

void RigidBody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::OnDestroy() {
  // RemoveBody clears world_, so after OnDisable this does nothing.
  if (world_) world_->RemoveBody(*this);
}

}  // namespace ts
